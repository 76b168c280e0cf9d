#!/usr/bin/env python3
"""Kill -9 rounds against the real application: nothing typed or recorded may be lost.

Starts the real `velmora` (use the release build) under Xvfb, each slot with its
own display, private D-Bus session bus and PulseAudio server with the null sinks
the test script sets up ("speakers", "micsink" and the "mic" source), and each
round with a fresh home and XDG folders where onboarding is already complete.

  notes       Opens a new note (or, in some rounds, starts a recording first),
              types words with xdotool in bursts with pauses, kills the process
              with SIGKILL at a random moment, starts it again and checks that
              every word typed before a rest of a second (the editors' commit
              and the recording draft's pause) is in notes.sqlite or the
              recovered note, and that nothing else is there.
  recordings  Starts a recording, plays speech into the microphone and the
              speakers, kills the process at a random moment (also within the
              first second), starts it again and checks that every session
              folder that held sound comes back as a note with note.json and
              transcript.json, that its recordings are gone, that no session
              folder is left behind, and that recovery finished.

Not part of CI. Run from the repository root after building the release build:

  python3 bench/crash-rounds/crash_rounds.py --app build/rel/Velmora_AI_Viveravir/velmora \
      --notes 100 --recordings 100 --slots 4

Needs Xvfb, xdotool, dbus-daemon, pulseaudio, pactl, paplay, flite and sqlite3 (Python's
module). A failed round keeps its home under --work (default /tmp/velmora-crash-rounds)
and the summary names it; passing rounds are removed. Every round's outcome is appended to
rounds.jsonl there. Exit status 1 when anything was lost.
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

WINDOW_NAME = "Velmora AI Viveravir"
# The editors commit a second after the last keystroke, the recording's draft a
# second after typing rests. The margin covers the X server's and the event
# loop's delay on a busy machine (CRASH_ROUNDS_MARGIN_S sets it).
COMMIT_REST_S = 1.0
MARGIN_S = float(os.environ.get("CRASH_ROUNDS_MARGIN_S", "1.0"))
WORDS = ("alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike november oscar papa "
         "quebec romeo sierra tango uniform victor whiskey xray yankee zulu").split()
SPEECH = [
    "The budget review starts with the numbers for the third quarter.",
    "We agreed to send the slides to the whole team by Friday.",
    "Please ask the vendor about the delivery dates for the new parts.",
]


def log(msg):
    print(time.strftime("%H:%M:%S"), msg, flush=True)


class Slot:
    """One display, session bus and sound server, used by one round at a time."""

    def __init__(self, index, work):
        self.index = index
        self.root = Path(tempfile.mkdtemp(prefix=f"slot{index}-", dir=work))
        self.display = f":{300 + index + (os.getpid() % 50) * 16}"
        self.procs = []
        self.env = dict(os.environ)

    def start(self):
        xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        self.env["DISPLAY"] = self.display
        for _ in range(100):
            if subprocess.run(["xdotool", "getmouselocation"], env=self.env, capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                f"--address=unix:path={self.root}/bus"], stdout=subprocess.PIPE, text=True)
        self.procs.append(bus)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        runtime = self.root / "pulse-runtime"
        runtime.mkdir(mode=0o700)
        penv = dict(self.env, XDG_RUNTIME_DIR=str(runtime), HOME=str(self.root))
        pulse = subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                  f"--log-target=file:{self.root}/pulse.log",
                                  "-L", "module-native-protocol-unix",
                                  "-L", "module-null-sink sink_name=speakers",
                                  "-L", "module-null-sink sink_name=micsink",
                                  "-L", "module-remap-source master=micsink.monitor source_name=mic",
                                  "-L", "module-always-sink"], env=penv,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(pulse)
        for _ in range(100):
            if (runtime / "pulse" / "native").exists():
                break
            time.sleep(0.1)
        self.env["PULSE_SERVER"] = f"unix:{runtime}/pulse/native"
        subprocess.run(["pactl", "set-default-sink", "speakers"], env=self.env, capture_output=True)
        subprocess.run(["pactl", "set-default-source", "mic"], env=self.env, capture_output=True)
        self.speech = []
        for i, line in enumerate(SPEECH):
            wav = self.root / f"speech{i}.wav"
            subprocess.run(["flite", "-t", line, "-o", str(wav)], check=True)
            self.speech.append(wav)

    def stop(self):
        for p in reversed(self.procs):
            p.terminate()
        for p in self.procs:
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(self.root, ignore_errors=True)


class Round:
    def __init__(self, slot, app, kind, number, rng, work):
        self.slot = slot
        self.app = app
        self.kind = kind
        self.number = number
        self.rng = rng
        self.home = Path(tempfile.mkdtemp(prefix=f"{kind}{number:03d}-", dir=work))
        self.env = dict(slot.env)
        for key, sub in (("XDG_DATA_HOME", ".local/share"), ("XDG_CONFIG_HOME", ".config"),
                         ("XDG_CACHE_HOME", ".cache"), ("XDG_RUNTIME_DIR", "run")):
            path = self.home / sub
            path.mkdir(parents=True, exist_ok=True)
            self.env[key] = str(path)
        os.chmod(self.home / "run", 0o700)
        self.env["HOME"] = str(self.home)
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.env.pop("WAYLAND_DISPLAY", None)
        self.data = self.home / ".local/share/Velmora"
        config = self.home / ".config/Velmora"
        config.mkdir(parents=True)
        # What the tests set to start past onboarding, in the typed form the defaults keep.
        (config / "defaults.ini").write_text("[General]\nonboarding.completed.v1=b:true\n"
                                            "hasShownMeNamePrompt=b:true\nuserDisplayName=s:Tester\n")
        self.proc = None
        self.failures = []
        self.notes = []

    # ------------------------------------------------------------ the app
    def debug_log(self):
        try:
            return (self.home / ".velmora/debug.log").read_text(errors="replace")
        except OSError:
            return ""

    def launch(self):
        # Each start's log apart, so that what is read is this start's.
        self.launches = getattr(self, "launches", 0) + 1
        previous = self.home / ".velmora/debug.log"
        if previous.exists():
            previous.rename(self.home / f"debug-{self.launches - 1}.log")
        out = open(self.home / "app-output.log", "ab")
        self.proc = subprocess.Popen([self.app], env=self.env, stdout=out, stderr=subprocess.STDOUT)

        def started():
            text = self.debug_log()
            return "app launched" in text and text.rfind("root screen: main") > text.rfind("app launched")

        if not self.wait(started, 90):
            raise RuntimeError("the main screen did not come")
        wid = None
        deadline = time.time() + 30
        while time.time() < deadline and not wid:
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{WINDOW_NAME}$"], env=self.env,
                               capture_output=True, text=True)
            wid = r.stdout.split()[0] if r.stdout.split() else None
            time.sleep(0.2)
        if not wid:
            raise RuntimeError("no main window")
        self.wid = wid
        time.sleep(1.0)  # the first frames and the dashboard's loading
        self.xdo("windowfocus", "--sync", wid)

    def wait(self, condition, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if condition():
                return True
            if self.proc and self.proc.poll() is not None:
                return condition()
            time.sleep(0.2)
        return False

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, capture_output=True)

    def kill(self):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()

    def quit(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(60)
            except subprocess.TimeoutExpired:
                self.failures.append("the app did not quit on SIGTERM")
                self.kill()

    # ------------------------------------------------------------ reading back
    def stored_notes(self):
        db = self.data / "notes.sqlite"
        if not db.exists():
            return []
        con = sqlite3.connect(f"file:{db}?mode=ro", uri=True, timeout=30)
        try:
            rows = con.execute("SELECT n.id, n.title, n.session_dir, c.user_notes, c.transcript_json, n.tags_json "
                               "FROM note n LEFT JOIN note_content c ON c.id = n.id").fetchall()
        finally:
            con.close()
        return [dict(id=r[0], title=r[1], session_dir=r[2], user_notes=r[3] or "", transcript=r[4], tags=r[5])
                for r in rows]

    def kept_text(self):
        """What the notes of the library and the recordings' drafts hold now."""
        texts = [n["user_notes"] for n in self.stored_notes()]
        for folder in self.session_folders():
            try:
                texts.append(json.loads((folder / "draft.json").read_text()).get("user_notes", ""))
            except (OSError, ValueError):
                pass
        return "\n".join(texts)

    def session_folders(self):
        root = self.data / "sessions"
        return sorted(p for p in root.iterdir() if p.is_dir()) if root.exists() else []

    @staticmethod
    def wav_data_bytes(path):
        try:
            return max(path.stat().st_size - 44, 0)
        except OSError:
            return 0

    def snapshot_sessions(self):
        snap = {}
        for folder in self.session_folders():
            snap[folder.name] = dict(
                sound=sum(self.wav_data_bytes(folder / n) for n in ("me.wav", "them.wav")),
                draft=(folder / "draft.json").exists(),
                note=(folder / "note.json").exists(),
                files=sorted(p.name for p in folder.iterdir()))
        return snap

    def wait_for_recovery(self, snapshot):
        """Waits until every folder the kill left is recovered or reported."""
        pending = [name for name, s in snapshot.items() if not s["note"]]
        if not pending:
            return True

        def done():
            text = self.debug_log()
            return all(f"recovered session {n}" in text or f"could not recover session {n}" in text
                       or not (self.data / "sessions" / n).exists() for n in pending)

        return self.wait(done, 180)

    def check_sessions(self, snapshot):
        """Every folder the kill left with sound or a draft is a note now; nothing is left over."""
        notes = self.stored_notes()
        by_dir = {os.path.basename(n["session_dir"] or ""): n for n in notes if n["session_dir"]}
        text = self.debug_log()
        for name, s in snapshot.items():
            folder = self.data / "sessions" / name
            if f"could not recover session {name}" in text:
                self.failures.append(f"{name}: recovery failed: " + next(
                    (l for l in text.splitlines() if f"could not recover session {name}" in l), ""))
                continue
            if s["note"]:
                continue
            if s["sound"] == 0 and not s["draft"]:
                if folder.exists():
                    self.failures.append(f"{name}: a folder with no sound and no draft was left: {s['files']}")
                continue
            if name not in by_dir:
                self.failures.append(f"{name}: {s['sound']} bytes of sound, draft={s['draft']}, but no note")
                continue
            if not (folder / "note.json").exists():
                self.failures.append(f"{name}: no note.json after recovery")
            if s["sound"] and not (folder / "transcript.json").exists():
                self.failures.append(f"{name}: no transcript.json after recovery")
            for wav in ("me.wav", "them.wav"):
                if (folder / wav).exists():
                    self.failures.append(f"{name}: {wav} kept after recovery")
            if f"recovered session {name}" not in text:
                self.failures.append(f"{name}: recovery did not report its end")
        for folder in self.session_folders():
            if folder.name not in snapshot:
                continue
            if not any(folder.iterdir()):
                self.failures.append(f"{folder.name}: an empty session folder was left")
        return notes

    # ------------------------------------------------------------ typing
    def type_bursts(self, deadline, typed):
        """Types bursts of words until `deadline`; appends (text, start, end) to `typed`."""
        first = not typed
        while time.time() < deadline and self.proc.poll() is None:
            words = " ".join(self.rng.choice(WORDS) for _ in range(self.rng.randint(1, 4)))
            burst = (words if first else " " + words)
            first = False
            start = time.time()
            subprocess.run(["xdotool", "type", "--delay", str(self.rng.randint(8, 40)), burst], env=self.env,
                           capture_output=True)
            typed.append((burst, start, time.time()))
            pause = self.rng.choice([0.1, 0.3, 0.6, 1.5, 2.5, 3.0]) * self.rng.random() * 1.5
            time.sleep(pause)

    @staticmethod
    def promised(typed, kill_at):
        """The text typed before the last rest of a second that ended before the kill."""
        promised = ""
        text = ""
        for i, (burst, start, end) in enumerate(typed):
            text += burst
            next_start = typed[i + 1][1] if i + 1 < len(typed) else kill_at
            if next_start - end >= COMMIT_REST_S + MARGIN_S and end + COMMIT_REST_S + MARGIN_S <= kill_at:
                promised = text
        return promised, text

    def run_notes(self):
        self.launch()
        # Typed into a note of the library (made by a short recording, so it
        # is stored before the typing starts), or into a recording's notes.
        recording = self.rng.random() < 0.4
        self.xdo("key", "--window", self.wid, "ctrl+r")
        if not self.wait(lambda: any((f / "me.wav").exists() for f in self.session_folders()), 30):
            raise RuntimeError("the recording did not start")
        self.play_speech()
        time.sleep(self.rng.uniform(1.5, 3.0))
        if not recording:
            self.xdo("key", "--window", self.wid, "ctrl+r")
            if not self.wait(lambda: len(self.stored_notes()) > 0, 60):
                raise RuntimeError("no note after the stop")
            time.sleep(self.rng.uniform(0.5, 3.0))
        self.xdo("windowfocus", "--sync", self.wid)
        # The Notes tab: a recording's first; a stored note's second when it
        # offers a summary, else its first.
        tabs = [("333", "190")] * 3 if recording else [("439", "197"), ("342", "190"), ("439", "197"), ("342", "190")]
        # The first word shows the focus is in the editor: it is kept once it rests.
        probe = "start"
        for tab in tabs:
            self.xdo("mousemove", "--window", self.wid, *tab, "click", "1")
            time.sleep(0.5)
            self.xdo("mousemove", "--window", self.wid, "640", "350", "click", "1")
            time.sleep(0.3)
            self.xdo("type", "--delay", "20", probe)
            if self.wait(lambda: probe in self.kept_text(), 15):
                break
            self.xdo("key", "ctrl+a", "BackSpace")
        else:
            raise RuntimeError("the typing did not reach the notes editor")
        typed = [(probe, time.time() - 10, time.time() - 10)]
        span = self.rng.uniform(1.0, 14.0)
        moment = {}

        def shoot_and_kill():
            # What the window showed just before the kill: a loss with the text
            # on screen is the application's, one without it the input's delay.
            subprocess.run(["import", "-window", "root", str(self.home / "before-kill.png")], env=self.env,
                           capture_output=True)
            moment["at"] = time.time()
            self.kill()

        killer = threading.Timer(span, shoot_and_kill)
        killer.start()
        self.type_bursts(time.time() + span + 10, typed)
        killer.join()
        kill_at = moment["at"]
        typed = [t for t in typed if t[1] < kill_at]
        promised, text = self.promised(typed, kill_at)
        snapshot = self.snapshot_sessions()
        self.launch()
        self.wait_for_recovery(snapshot)
        time.sleep(1.0)
        self.quit()
        notes = self.check_sessions(snapshot)
        bodies = [n["user_notes"] for n in notes]
        self.detail = dict(recording=recording, span=round(span, 2), typed=text, promised=promised, bodies=bodies,
                           snapshot=snapshot)
        match = [b for b in bodies if b.strip()]
        if not promised:
            if any(not text.startswith(b.strip()) for b in match):
                self.failures.append(f"stored text that was never typed: {match!r}")
            return
        if len(match) != 1:
            self.failures.append(f"expected one note with the text, found {len(match)}: {bodies!r}")
            return
        body = match[0].strip()
        if not body.startswith(promised.strip()):
            self.failures.append(f"lost text: promised {promised!r}, stored {body!r}")
        if not text.startswith(body):
            self.failures.append(f"stored text that was never typed: {body!r} (typed {text!r})")

    def play_speech(self):
        for device in ("micsink", "speakers"):
            wav = self.rng.choice(self.slot.speech)
            subprocess.Popen(["paplay", f"--device={device}", str(wav)], env=self.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run_recordings(self):
        self.launch()
        self.play_speech()
        self.xdo("key", "--window", self.wid, "ctrl+r")
        # A third of the kills fall within the first second.
        span = self.rng.uniform(0.0, 1.0) if self.rng.random() < 0.34 else self.rng.uniform(1.0, 8.0)
        time.sleep(span)
        self.kill()
        snapshot = self.snapshot_sessions()
        self.launch()
        if not self.wait_for_recovery(snapshot):
            self.failures.append("recovery did not finish within 180 s")
        time.sleep(1.0)
        self.quit()
        self.check_sessions(snapshot)
        self.detail = dict(span=round(span, 2), snapshot=snapshot,
                           recovered=[n for n in snapshot if f"recovered session {n}" in self.debug_log()])

    def run(self):
        try:
            if self.kind == "notes":
                self.run_notes()
            else:
                self.run_recordings()
        except Exception as e:  # noqa: BLE001 - any harness fault voids the round
            self.failures.append(f"harness: {e}")
            subprocess.run(["import", "-window", "root", str(self.home / "harness-fault.png")], env=self.env,
                           capture_output=True)
            self.detail = getattr(self, "detail", {})
        finally:
            self.kill()
        (self.home / "round.json").write_text(json.dumps(dict(kind=self.kind, failures=self.failures,
                                                              detail=getattr(self, "detail", {})), indent=1))
        return not self.failures


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--app", default="build/rel/Velmora_AI_Viveravir/velmora")
    ap.add_argument("--notes", type=int, default=100)
    ap.add_argument("--recordings", type=int, default=100)
    ap.add_argument("--slots", type=int, default=4)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--work", default="/tmp/velmora-crash-rounds")
    args = ap.parse_args()
    app = os.path.abspath(args.app)
    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    seed = args.seed if args.seed is not None else int(time.time())
    log(f"seed {seed}")
    jobs = [("notes", i) for i in range(args.notes)] + [("recordings", i) for i in range(args.recordings)]
    random.Random(seed).shuffle(jobs)
    lock = threading.Lock()
    results = []

    def worker(index):
        slot = Slot(index, work)
        try:
            slot.start()
            while True:
                with lock:
                    if not jobs:
                        return
                    kind, number = jobs.pop()
                r = Round(slot, app, kind, number, random.Random(f"{seed}-{kind}-{number}"), work)
                ok = r.run()
                with lock:
                    results.append((kind, number, ok, r.home, r.failures))
                    with open(work / "rounds.jsonl", "a") as out:
                        out.write(json.dumps(dict(kind=kind, number=number, ok=ok, failures=r.failures,
                                                  detail=getattr(r, "detail", {}))) + "\n")
                    log(f"{kind} {number}: {'ok' if ok else 'LOST: ' + '; '.join(r.failures)}"
                        f" [{len(results)} done]")
                if ok:
                    shutil.rmtree(r.home, ignore_errors=True)
        finally:
            slot.stop()

    threads = [threading.Thread(target=worker, args=(i,)) for i in range(args.slots)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    # A round the harness could not drive (the window never took the typing,
    # the app never reached its main screen) is void: it proves nothing either way.
    def void(r):
        return any(f.startswith("harness:") for f in r[4])

    for kind in ("notes", "recordings"):
        mine = [r for r in results if r[0] == kind]
        voided = [r for r in mine if not r[2] and void(r)]
        lost = [r for r in mine if not r[2] and not void(r)]
        log(f"{kind}: {len(mine) - len(voided) - len(lost)} of {len(mine) - len(voided)} rounds lost nothing"
            f" ({len(voided)} void)")
        for r in lost + voided:
            log(f"  {kind} {r[1]} ({r[3]}): {'; '.join(r[4])}")
    sys.exit(1 if any(not r[2] and not void(r) for r in results) else 0)


if __name__ == "__main__":
    main()
