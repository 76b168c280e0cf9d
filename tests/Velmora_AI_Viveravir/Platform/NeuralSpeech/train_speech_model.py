#!/usr/bin/env python3
"""Trains a tiny FastConformer-TDT recogniser on synthetic speech and writes
it as a model folder the recogniser loads (config.json + model.safetensors,
float16, the tensor layout of conversion_layout.py).

The model hears a small closed vocabulary of whole words: sentences drawn
from slots around the self-check's sentence, spoken by flite's voices at a
few speeds and by espeak-ng's voices and variants. Some voices are kept out
of training (HELD_OUT) so that what it makes of them says how it does on a
voice it never heard. Features are reference_speech.py's front end, the
one the C++ recogniser matches; the encoder, prediction network, joint and
greedy decoding follow reference_speech.py stage by stage, and the loss is
the TDT lattice's (tokens and durations) negative log-likelihood.

Needs python3-torch, flite and espeak-ng; not run by the tests, which use
the folder it wrote (tests/.../NeuralSpeech/trained_speech_model, from the
defaults: 1400 clips, 3000 steps, about 40 minutes on five cores). Every
500 steps it prints the word error rate per held-out voice and exports the
folder; at the end it checks the export against reference_speech.py.

usage: train_speech_model.py OUT_FOLDER [--work DIR] [--steps N]
       [--threads N] [--seed N] [--texts N] [--batch N]
"""
import argparse
import json
import math
import os
import random
import subprocess
import sys
import time
import wave

import numpy as np
import torch
import torch.nn as nn
import torch.nn.functional as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_speech  # noqa: E402
import make_speech_model  # noqa: E402
from make_speech_model import write_safetensors  # noqa: E402
from conversion_layout import layout  # noqa: E402

CHECK_SENTENCE = "Please send the quarterly report to the whole team before the meeting on Friday."

# (program, voice, speeds); flite speeds are duration stretches, espeak-ng's words per minute.
TRAIN_VOICES = [("flite", v, (0.85, 1.0, 1.2)) for v in ("kal", "kal16", "rms", "slt")] + [
    ("espeak-ng", v, (140, 175, 210)) for v in (
        "en-us", "en-us+m3", "en-us+f2", "en-gb", "en-gb+f1", "en-gb-scotland", "en-gb-scotland+m1",
        "en-gb-x-rp+f3", "en-gb-x-gbclan", "en-us-nyc+f1")]
HELD_OUT = [("flite", "awb", (1.0,)), ("espeak-ng", "en-029", (175,)), ("espeak-ng", "en-gb-x-gbcwmd+f4", (175,)),
            ("espeak-ng", "en-us+m2", (175,))]

SLOTS = {
    "greet": ["please", "kindly", ""],
    "verb": ["send", "share", "bring", "show", "give", "read"],
    "adj": ["quarterly", "monthly", "weekly", "final", "new", "whole"],
    "thing": ["report", "budget", "plan", "notes", "slides", "numbers"],
    "group": ["team", "group", "board", "office", "client"],
    "when": ["before", "after"],
    "event": ["meeting", "review", "call", "lunch"],
    "day": ["monday", "tuesday", "wednesday", "thursday", "friday"],
}
TEMPLATES = [
    "{greet} {verb} the {adj} {thing} to the {adj} {group} {when} the {event} on {day}",
    "{greet} {verb} the {adj} {thing} to the {group}",
    "the {adj} {group} will {verb} the {thing} {when} the {event}",
    "we {verb} the {thing} to the {group} on {day}",
    "{verb} the {adj} {thing} {when} the {event} on {day}",
    "the {event} on {day} is {when} the {adj} {event}",
    "{greet} {verb} the {thing} to the whole {group} {when} {day}",
]


def words_of(text):
    return "".join(c if c.isalpha() or c == " " else " " for c in text.lower()).split()


def vocabulary():
    words = set(words_of(CHECK_SENTENCE))
    for options in SLOTS.values():
        words.update(w for w in options if w)
    for template in TEMPLATES:
        words.update(w for w in template.split() if not w.startswith("{"))
    return ["\u2581" + w for w in sorted(words)]


def sentences(count, rng):
    out = []
    for _ in range(count):
        text = rng.choice(TEMPLATES).format(**{k: rng.choice(v) for k, v in SLOTS.items()})
        out.append(" ".join(text.split()))
    return out


# ---- speech -----------------------------------------------------------------

def read_wav(path):
    with wave.open(path) as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2
        rate = w.getframerate()
        x = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16).astype(np.float64) / 32768.0
    return x, rate


def resample(x, rate, target=16000):
    """Band-limited resampling of a whole clip (FFT, truncated or zero-padded)."""
    if rate == target:
        return x
    n = int(round(len(x) * target / rate))
    spectrum = np.fft.rfft(x)
    keep = min(len(spectrum), n // 2 + 1)
    out = np.zeros(n // 2 + 1, dtype=complex)
    out[:keep] = spectrum[:keep]
    return np.fft.irfft(out, n) * (n / len(x))


def speak(program, voice, speed, text, path):
    if program == "flite":
        cmd = ["flite", "-voice", voice, "--setf", "duration_stretch=%g" % speed, "-t", text, "-o", path]
    else:
        cmd = ["espeak-ng", "-v", voice, "-s", str(speed), "-w", path, text]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    x, rate = read_wav(path)
    return resample(x, rate)


def features(audio, pre):
    return reference_speech.frontend(audio.astype(np.float32), pre).astype(np.float32)


def perturbed(audio, rng):
    """A copy at another rate (pitch and tempo together) with a little noise."""
    factor = rng.uniform(0.88, 1.12)
    x = resample(audio, 16000, int(16000 * factor))
    level = np.sqrt(np.mean(x ** 2)) * 10 ** (-rng.uniform(15, 35) / 20)
    return x + rng.normal(0, level, len(x))


def build_data(voices, texts_per_voice, vocab, pre, work, rng, noise_rng, copies):
    index = {w: i for i, w in enumerate(vocab)}
    items = []
    os.makedirs(work, exist_ok=True)
    wav = os.path.join(work, "speech.wav")
    for program, voice, speeds in voices:
        texts = [CHECK_SENTENCE] + sentences(texts_per_voice - 1, rng)
        for k, text in enumerate(texts):
            speed = speeds[k % len(speeds)]
            audio = speak(program, voice, speed, text, wav)
            labels = [index["\u2581" + w] for w in words_of(text)]
            items.append((features(audio, pre), labels, (program, voice, speed, text)))
            for _ in range(copies):
                items.append((features(perturbed(audio, noise_rng), pre), labels, (program, voice, speed, text)))
    return items


# ---- the model ----------------------------------------------------------------

def out_len(n):
    for _ in range(3):
        n = (n + 2 - 3) // 2 + 1
    return n


class Subsampling(nn.Module):
    def __init__(self, mels, channels, d):
        super().__init__()
        self.conv0 = nn.Conv2d(1, channels, 3, 2, 1)
        self.conv2 = nn.Conv2d(channels, channels, 3, 2, 1, groups=channels)
        self.conv3 = nn.Conv2d(channels, channels, 1)
        self.conv5 = nn.Conv2d(channels, channels, 3, 2, 1, groups=channels)
        self.conv6 = nn.Conv2d(channels, channels, 1)
        freq = mels
        for _ in range(3):
            freq = (freq + 2 - 3) // 2 + 1
        self.out = nn.Linear(channels * freq, d)

    def forward(self, mel, lengths):  # mel: B x T x F
        def masked(x, n):
            t = torch.arange(x.shape[2])[None, :] < n[:, None]
            return x * t[:, None, :, None]
        n1 = (lengths - 1) // 2 + 1
        n2 = (n1 - 1) // 2 + 1
        x = masked(F.relu(self.conv0(mel[:, None])), n1)
        x = masked(F.relu(self.conv3(self.conv2(x))), n2)
        n3 = (n2 - 1) // 2 + 1
        x = masked(F.relu(self.conv6(self.conv5(x))), n3)
        B, C, T, Fr = x.shape
        x = x.permute(0, 2, 1, 3).reshape(B, T, C * Fr)  # channel-major
        return self.out(x), n3


def rel_positions(T, d):
    pos = torch.arange(T - 1, -T, -1, dtype=torch.float32)[:, None]
    div = torch.exp(torch.arange(0, d, 2, dtype=torch.float32) * -(math.log(10000.0) / d))
    pe = torch.zeros(2 * T - 1, d)
    pe[:, 0::2] = torch.sin(pos * div)
    pe[:, 1::2] = torch.cos(pos * div)
    return pe


def rel_shift(x):
    b, h, q, p = x.shape
    x = F.pad(x, (1, 0))
    x = x.reshape(b, h, p + 1, q)
    return x[:, :, 1:].reshape(b, h, q, p)


class Attention(nn.Module):
    def __init__(self, d, heads):
        super().__init__()
        self.heads = heads
        self.linear_q = nn.Linear(d, d)
        self.linear_k = nn.Linear(d, d)
        self.linear_v = nn.Linear(d, d)
        self.linear_out = nn.Linear(d, d)
        self.linear_pos = nn.Linear(d, d, bias=False)
        self.pos_bias_u = nn.Parameter(torch.zeros(heads, d // heads))
        self.pos_bias_v = nn.Parameter(torch.zeros(heads, d // heads))

    def forward(self, x, pe, key_mask):
        B, T, d = x.shape
        h, dk = self.heads, d // self.heads
        q = self.linear_q(x).view(B, T, h, dk).transpose(1, 2)
        k = self.linear_k(x).view(B, T, h, dk).transpose(1, 2)
        v = self.linear_v(x).view(B, T, h, dk).transpose(1, 2)
        pos = self.linear_pos(pe).view(-1, h, dk).transpose(0, 1)  # h x P x dk
        ac = (q + self.pos_bias_u[None, :, None]) @ k.transpose(2, 3)
        bd = rel_shift((q + self.pos_bias_v[None, :, None]) @ pos.transpose(1, 2)[None])[..., :T]
        scores = (ac + bd) / math.sqrt(dk)
        scores = scores.masked_fill(~key_mask[:, None, None, :], -1e4)
        out = (scores.softmax(-1) @ v).transpose(1, 2).reshape(B, T, d)
        return self.linear_out(out)


class ConvModule(nn.Module):
    def __init__(self, d, kernel):
        super().__init__()
        self.pointwise_conv1 = nn.Conv1d(d, 2 * d, 1)
        self.depthwise_conv = nn.Conv1d(d, d, kernel, padding=(kernel - 1) // 2, groups=d)
        # Batch normalisation with fixed statistics (mean 0, variance 1): a
        # per-channel scale and shift, the same in training and at recognition.
        self.bn_weight = nn.Parameter(torch.ones(d))
        self.bn_bias = nn.Parameter(torch.zeros(d))
        self.pointwise_conv2 = nn.Conv1d(d, d, 1)

    def forward(self, x, mask):
        y = self.pointwise_conv1(x.transpose(1, 2))
        y = F.glu(y, dim=1) * mask[:, None, :]
        z = self.depthwise_conv(y)
        z = z / math.sqrt(1 + 1e-5) * self.bn_weight[None, :, None] + self.bn_bias[None, :, None]
        return self.pointwise_conv2(F.silu(z)).transpose(1, 2)


class FeedForward(nn.Module):
    def __init__(self, d, ff):
        super().__init__()
        self.linear1 = nn.Linear(d, ff)
        self.linear2 = nn.Linear(ff, d)

    def forward(self, x):
        return self.linear2(F.silu(self.linear1(x)))


class Block(nn.Module):
    def __init__(self, d, heads, ff, kernel, dropout):
        super().__init__()
        self.norm_feed_forward1 = nn.LayerNorm(d)
        self.feed_forward1 = FeedForward(d, ff)
        self.norm_self_att = nn.LayerNorm(d)
        self.self_attn = Attention(d, heads)
        self.norm_conv = nn.LayerNorm(d)
        self.conv = ConvModule(d, kernel)
        self.norm_feed_forward2 = nn.LayerNorm(d)
        self.feed_forward2 = FeedForward(d, ff)
        self.norm_out = nn.LayerNorm(d)
        self.drop = nn.Dropout(dropout)

    def forward(self, x, pe, mask):
        x = x + 0.5 * self.drop(self.feed_forward1(self.norm_feed_forward1(x)))
        x = x + self.drop(self.self_attn(self.norm_self_att(x), pe, mask))
        x = x + self.drop(self.conv(self.norm_conv(x), mask))
        x = x + 0.5 * self.drop(self.feed_forward2(self.norm_feed_forward2(x)))
        return self.norm_out(x)


class Model(nn.Module):
    def __init__(self, c, vocab_size, dropout=0.1):
        super().__init__()
        d = c["d_model"]
        self.c = c
        self.blank = vocab_size
        self.pre_encode = Subsampling(c["mels"], c["channels"], d)
        self.layers = nn.ModuleList(
            [Block(d, c["heads"], d * c["ff_factor"], c["kernel"], dropout) for _ in range(c["layers"])])
        self.embed = nn.Embedding(vocab_size + 1, c["pred"], padding_idx=vocab_size)
        self.lstm = nn.LSTM(c["pred"], c["pred"], num_layers=2, batch_first=True)
        self.joint_pred = nn.Linear(c["pred"], c["joint"])
        self.joint_enc = nn.Linear(d, c["joint"])
        self.joint_out = nn.Linear(c["joint"], vocab_size + 1 + len(c["durations"]))

    def encode(self, mel, lengths):
        x, n = self.pre_encode(mel, lengths)
        mask = torch.arange(x.shape[1])[None, :] < n[:, None]
        pe = rel_positions(x.shape[1], x.shape[2])
        for block in self.layers:
            x = block(x, pe, mask)
        return x, n

    def predict(self, labels):  # B x U -> B x (U+1) x P, the start first
        start = torch.full((labels.shape[0], 1), self.blank, dtype=torch.long)
        out, _ = self.lstm(self.embed(torch.cat([start, labels], 1)))
        return out

    def joint(self, enc, pred):  # B x T x d, B x U x P -> B x T x U x outputs
        return self.joint_out(F.relu(self.joint_enc(enc)[:, :, None] + self.joint_pred(pred)[:, None]))


NEG = -1e4


def tdt_loss(logits, labels, T, U, durations, blank):
    """Negative log-likelihood of the labels over the TDT lattice, landing
    exactly on frame T after the last label; per sequence."""
    B, Tm, Up1, _ = logits.shape
    lp_tok = logits[..., :blank + 1].log_softmax(-1)
    lp_dur = logits[..., blank + 1:].log_softmax(-1)
    D = len(durations)
    lab = F.pad(labels, (0, 1), value=0)  # B x (U+1)
    tok = lp_tok.gather(3, lab[:, None, :, None].expand(B, Tm, Up1, 1))[..., 0]
    valid_t = torch.arange(Tm)[None, :, None] < T[:, None, None]
    valid_u = torch.arange(Up1)[None, None, :] < U[:, None, None]
    emit = torch.where(valid_t & valid_u, tok, torch.full_like(tok, NEG))[..., None] + lp_dur  # B T U D
    blank_lp = torch.where(valid_t, lp_tok[..., blank], torch.full_like(tok, NEG))[..., None] + lp_dur
    rows = []
    for t in range(Tm + 1):
        parts = []
        if t == 0:
            parts.append(torch.cat([torch.zeros(B, 1), torch.full((B, Up1 - 1), NEG)], 1))
        for i, d in enumerate(durations):
            if d == 0 or t - d < 0:
                continue
            prev = rows[t - d]
            parts.append(prev + blank_lp[:, t - d, :, i])
            parts.append(F.pad(prev[:, :-1] + emit[:, t - d, :-1, i], (1, 0), value=NEG))
        inc = torch.logsumexp(torch.stack(parts), 0) if len(parts) > 1 else parts[0]
        if t < Tm and durations[0] == 0:
            e0 = emit[:, t, :-1, 0]
            S = F.pad(torch.cumsum(e0, 1), (1, 0))
            row = S + torch.logcumsumexp(inc - S, 1)
        else:
            row = inc
        rows.append(row)
    alpha = torch.stack(rows, 1)  # B x (Tm+1) x (U+1)
    return -alpha[torch.arange(B), T, U]


def greedy(model, enc, blank, durations, max_symbols=10):
    h = None
    token = torch.tensor([[blank]])
    g, h = model.lstm(model.embed(token), h)
    hyp = []
    t = 0
    T = enc.shape[0]
    while t < T:
        symbols = 0
        while True:
            out = model.joint(enc[None, t:t + 1], g)[0, 0, 0]
            k = int(out[:blank + 1].argmax())
            d = durations[int(out[blank + 1:].argmax())]
            if k == blank:
                t += max(d, 1)
                break
            hyp.append(k)
            g, h = model.lstm(model.embed(torch.tensor([[k]])), h)
            symbols += 1
            if d > 0:
                t += d
                break
            if symbols == max_symbols:
                t += 1
                break
    return hyp


def wer(ref, hyp):
    a, b = ref, hyp
    row = list(range(len(b) + 1))
    for i in range(1, len(a) + 1):
        diag, row[0] = row[0], i
        for j in range(1, len(b) + 1):
            sub = diag + (a[i - 1] != b[j - 1])
            diag = row[j]
            row[j] = min(sub, row[j] + 1, row[j - 1] + 1)
    return row[-1] / max(1, len(a))


def spec_augment(mel, rng):
    mel = mel.copy()
    T, Fr = mel.shape
    for _ in range(2):
        w = rng.integers(0, 12)
        f0 = rng.integers(0, Fr - w)
        mel[:, f0:f0 + w] = 0
    for _ in range(2):
        w = rng.integers(0, min(20, max(1, T // 10)))
        t0 = rng.integers(0, max(1, T - w))
        mel[t0:t0 + w] = 0
    return mel


def batches(items, size, rng):
    order = sorted(rng.permutation(len(items)), key=lambda i: items[i][0].shape[0] + rng.integers(0, 40))
    groups = [order[i:i + size] for i in range(0, len(order), size)]
    rng.shuffle(groups)
    return groups


def collate(items, group, rng, augment):
    mels = [spec_augment(items[i][0], rng) if augment else items[i][0] for i in group]
    labels = [items[i][1] for i in group]
    T = max(m.shape[0] for m in mels)
    U = max(len(l) for l in labels)
    x = torch.zeros(len(group), T, mels[0].shape[1])
    y = torch.zeros(len(group), U, dtype=torch.long)
    for b, (m, l) in enumerate(zip(mels, labels)):
        x[b, :m.shape[0]] = torch.from_numpy(m)
        y[b, :len(l)] = torch.tensor(l)
    return x, torch.tensor([m.shape[0] for m in mels]), y, torch.tensor([len(l) for l in labels])


def evaluate(model, items, vocab, blank, durations):
    model.eval()
    per_voice = {}
    with torch.no_grad():
        for mel, labels, (program, voice, speed, text) in items:
            enc, n = model.encode(torch.from_numpy(mel)[None], torch.tensor([mel.shape[0]]))
            hyp = greedy(model, enc[0, :int(n[0])], blank, durations)
            per_voice.setdefault(voice, []).append(wer(labels, hyp))
    model.train()
    return {v: float(np.mean(r)) for v, r in per_voice.items()}


# ---- export -------------------------------------------------------------------

def config_json(c, vocab):
    return make_speech_model.config_json({**c, "vocab": len(vocab), "bias": True}, vocab, c["durations"])


def export(model, c, vocab, folder):
    def np_(t):
        return t.detach().numpy().astype(np.float32)

    W = {}
    p = "encoder.pre_encode."
    for i, conv in ((0, model.pre_encode.conv0), (2, model.pre_encode.conv2), (3, model.pre_encode.conv3),
                    (5, model.pre_encode.conv5), (6, model.pre_encode.conv6)):
        W[p + "conv.%d.weight" % i] = np_(conv.weight).transpose(0, 2, 3, 1)  # out, kh, kw, in
        W[p + "conv.%d.bias" % i] = np_(conv.bias)
    W[p + "out.weight"] = np_(model.pre_encode.out.weight)
    W[p + "out.bias"] = np_(model.pre_encode.out.bias)
    for l, block in enumerate(model.layers):
        b = "encoder.layers.%d." % l
        for name in ("norm_feed_forward1", "norm_self_att", "norm_conv", "norm_feed_forward2", "norm_out"):
            W[b + name + ".weight"] = np_(getattr(block, name).weight)
            W[b + name + ".bias"] = np_(getattr(block, name).bias)
        for name in ("feed_forward1", "feed_forward2"):
            for lin in ("linear1", "linear2"):
                W[b + "%s.%s.weight" % (name, lin)] = np_(getattr(getattr(block, name), lin).weight)
                W[b + "%s.%s.bias" % (name, lin)] = np_(getattr(getattr(block, name), lin).bias)
        att = block.self_attn
        for lin in ("linear_q", "linear_k", "linear_v", "linear_out"):
            W[b + "self_attn.%s.weight" % lin] = np_(getattr(att, lin).weight)
            W[b + "self_attn.%s.bias" % lin] = np_(getattr(att, lin).bias)
        W[b + "self_attn.linear_pos.weight"] = np_(att.linear_pos.weight)
        W[b + "self_attn.pos_bias_u"] = np_(att.pos_bias_u)
        W[b + "self_attn.pos_bias_v"] = np_(att.pos_bias_v)
        conv = block.conv
        for name in ("pointwise_conv1", "depthwise_conv", "pointwise_conv2"):
            W[b + "conv.%s.weight" % name] = np_(getattr(conv, name).weight).transpose(0, 2, 1)  # out, k, in
            W[b + "conv.%s.bias" % name] = np_(getattr(conv, name).bias)
        W[b + "conv.batch_norm.weight"] = np_(conv.bn_weight)
        W[b + "conv.batch_norm.bias"] = np_(conv.bn_bias)
        W[b + "conv.batch_norm.running_mean"] = np.zeros(c["d_model"], np.float32)
        W[b + "conv.batch_norm.running_var"] = np.ones(c["d_model"], np.float32)
    W["decoder.prediction.embed.weight"] = np_(model.embed.weight)
    for l in range(2):
        q = "decoder.prediction.dec_rnn.lstm.%d." % l
        W[q + "Wx"] = np_(getattr(model.lstm, "weight_ih_l%d" % l))
        W[q + "Wh"] = np_(getattr(model.lstm, "weight_hh_l%d" % l))
        W[q + "bias"] = np_(getattr(model.lstm, "bias_ih_l%d" % l) + getattr(model.lstm, "bias_hh_l%d" % l))
    W["joint.pred.weight"] = np_(model.joint_pred.weight)
    W["joint.pred.bias"] = np_(model.joint_pred.bias)
    W["joint.enc.weight"] = np_(model.joint_enc.weight)
    W["joint.enc.bias"] = np_(model.joint_enc.bias)
    W["joint.joint_net.2.weight"] = np_(model.joint_out.weight)
    W["joint.joint_net.2.bias"] = np_(model.joint_out.bias)

    cfg = config_json(c, vocab)
    shapes = layout(cfg)
    assert set(shapes) == set(W), sorted(set(shapes) ^ set(W))
    for name, shape in shapes.items():
        assert list(W[name].shape) == shape, (name, W[name].shape, shape)
    os.makedirs(folder, exist_ok=True)
    write_safetensors(os.path.join(folder, "model.safetensors"), W, {name: "F16" for name in W})
    with open(os.path.join(folder, "config.json"), "w", encoding="utf-8") as f:
        json.dump(cfg, f, ensure_ascii=False, indent=2)


def check_export(model, folder, mel, blank, durations):
    """The exported folder through reference_speech.py against the torch
    model: the encoder's output and the greedy tokens."""
    with open(os.path.join(folder, "config.json"), encoding="utf-8") as f:
        cfg = json.load(f)
    W = {k: v.astype(np.float64) for k, v in
         reference_speech.read_safetensors(os.path.join(folder, "model.safetensors")).items()}
    x = reference_speech.subsample(mel.astype(np.float64), W)
    pe = reference_speech.rel_positions(x.shape[0], cfg["encoder"]["d_model"])
    for i in range(cfg["encoder"]["n_layers"]):
        x = reference_speech.conformer_block(W, i, x, pe, cfg["encoder"])
    model.eval()
    with torch.no_grad():
        enc, n = model.encode(torch.from_numpy(mel)[None], torch.tensor([mel.shape[0]]))
        ours = greedy(model, enc[0, :int(n[0])], blank, durations)
    model.train()
    theirs = [k for k, _, _ in reference_speech.greedy_tdt(W, x, cfg)]
    return float(np.abs(enc[0, :int(n[0])].numpy() - x).max()), ours == theirs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("--work", default="/tmp/speech-training")
    ap.add_argument("--steps", type=int, default=3000)
    ap.add_argument("--threads", type=int, default=5)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--texts", type=int, default=50, help="sentences per training voice")
    ap.add_argument("--batch", type=int, default=16)
    a = ap.parse_args()
    torch.set_num_threads(a.threads)
    torch.manual_seed(a.seed)
    rng = np.random.default_rng(a.seed)
    pyrng = random.Random(a.seed)

    c = {"layers": 4, "d_model": 64, "heads": 4, "ff_factor": 4, "channels": 32, "mels": 80, "kernel": 9,
         "pred": 64, "joint": 64, "durations": [0, 1, 2, 3, 4]}
    vocab = vocabulary()
    pre = config_json(c, vocab)["preprocessor"]
    began = time.time()
    cache = os.path.join(a.work, "data-%d-%d.pt" % (a.seed, a.texts))
    if os.path.exists(cache):
        train, held = torch.load(cache)
    else:
        train = build_data(TRAIN_VOICES, a.texts, vocab, pre, a.work, pyrng, rng, copies=1)
        held = build_data(HELD_OUT, 8, vocab, pre, a.work, pyrng, rng, copies=0)
        torch.save((train, held), cache)
    print("data: %d training clips, %d held-out, %.0f s" % (len(train), len(held), time.time() - began), flush=True)
    seen = [it for it in train if it[2][3] == CHECK_SENTENCE and it[2][1] in ("kal16", "slt", "en-us")][::2]

    model = Model(c, len(vocab))
    print("parameters: %d" % sum(p.numel() for p in model.parameters()), flush=True)
    opt = torch.optim.AdamW(model.parameters(), lr=2e-3, weight_decay=1e-3)
    sched = torch.optim.lr_scheduler.OneCycleLR(opt, max_lr=2e-3, total_steps=a.steps, pct_start=0.1)
    blank = len(vocab)
    step = 0
    while step < a.steps:
        for group in batches(train, a.batch, rng):
            x, T, y, U = collate(train, group, rng, augment=True)
            enc, n = model.encode(x, T)
            pred = model.predict(y)
            loss = (tdt_loss(model.joint(enc, pred), y, n, U, c["durations"], blank) / U).mean()
            opt.zero_grad()
            loss.backward()
            torch.nn.utils.clip_grad_norm_(model.parameters(), 1.0)
            opt.step()
            sched.step()
            step += 1
            if step % 50 == 0:
                print("step %d loss %.3f (%.0f s)" % (step, loss.item(), time.time() - began), flush=True)
            if step % 500 == 0 or step == a.steps:
                print("  held-out WER:", json.dumps(evaluate(model, held, vocab, blank, c["durations"])),
                      "trained (check sentence):", json.dumps(evaluate(model, seen, vocab, blank, c["durations"])),
                      flush=True)
                export(model.eval(), c, vocab, a.folder)
                model.train()
            if step >= a.steps:
                break
    print("done in %.0f s" % (time.time() - began), flush=True)
    difference, same = check_export(model, a.folder, held[0][0], blank, c["durations"])
    print("export: encoder differs from the reference's by %.4f at most; same tokens: %s" % (difference, same))


if __name__ == "__main__":
    main()
