#!/usr/bin/env python3
"""A plain NumPy reference of the FastConformer-TDT recogniser, written from
the architecture's public description: log-mel filterbank features, 8x
depthwise-striding subsampling, macaron conformer blocks with
Transformer-XL relative-position attention, an LSTM prediction network, the
joint network and greedy TDT decoding. Everything runs in float64.

usage: reference_speech.py FOLDER AUDIO.f32 OUT_DIR [--quantized FILE]
                           [--pred-tokens 3,7,1]

AUDIO.f32 holds 16 kHz mono float32 samples. OUT_DIR receives one raw
float32 file per stage (mel, subsampled, block0, encoder, pred, joint0) and
result.json with the decoded pieces, their frames and durations, the text
and the words with their times. --quantized reads the encoder's matrices
from an 8-bit affine safetensors file (packed uint32 weight, scales, biases)
instead of the float weights, so the quantised path can be checked too.
The prediction network's matrices and the joint's prediction and output
matrices are rounded to float16 first, as the recogniser keeps them (a
matrix with a value past float16's range keeps its precision).
"""
import argparse
import json
import math
import os
import struct

import numpy as np


def read_safetensors(path):
    with open(path, "rb") as f:
        blob = f.read()
    (n,) = struct.unpack("<Q", blob[:8])
    header = json.loads(blob[8:8 + n])
    base = 8 + n
    dtypes = {"F32": np.float32, "F16": np.float16, "U32": np.uint32, "U8": np.uint8, "F64": np.float64}
    tensors = {}
    for name, d in header.items():
        if name == "__metadata__":
            continue
        begin, end = d["data_offsets"]
        raw = blob[base + begin:base + end]
        if d["dtype"] == "BF16":
            array = (np.frombuffer(raw, dtype=np.uint16).astype(np.uint32) << 16).view(np.float32)
        else:
            array = np.frombuffer(raw, dtype=dtypes[d["dtype"]])
        tensors[name] = array.reshape(d["shape"])
    return tensors


def levels_in_rows(levels, rows):
    """8-bit levels laid out in tiles of rows, input by input -> uint32 words
    of four levels per row, as the runtime packs rows."""
    tiles, cols, tile_rows = levels.shape
    q = levels.transpose(0, 2, 1).reshape(tiles * tile_rows, cols)[:rows].astype(np.uint32)
    return q[:, 0::4] | (q[:, 1::4] << 8) | (q[:, 2::4] << 16) | (q[:, 3::4] << 24)


def dequantize(weight, scales, biases, bits=8, group=64):
    per_word = 32 // bits
    words = weight.astype(np.uint64)
    rows = words.shape[0]
    q = np.zeros((rows, words.shape[1] * per_word))
    for k in range(per_word):
        q[:, k::per_word] = (words >> (bits * k)) & ((1 << bits) - 1)
    s = np.repeat(scales.astype(np.float64), group, axis=1)
    b = np.repeat(biases.astype(np.float64), group, axis=1)
    return s * q + b


# ---- frontend -------------------------------------------------------------

def hz_to_mel(f):
    f = np.asarray(f, dtype=np.float64)
    f_sp = 200.0 / 3
    mels = f / f_sp
    min_log_hz = 1000.0
    min_log_mel = min_log_hz / f_sp
    logstep = math.log(6.4) / 27.0
    return np.where(f >= min_log_hz, min_log_mel + np.log(np.maximum(f, 1e-10) / min_log_hz) / logstep, mels)


def mel_to_hz(m):
    m = np.asarray(m, dtype=np.float64)
    f_sp = 200.0 / 3
    freqs = f_sp * m
    min_log_hz = 1000.0
    min_log_mel = min_log_hz / f_sp
    logstep = math.log(6.4) / 27.0
    return np.where(m >= min_log_mel, min_log_hz * np.exp(logstep * (m - min_log_mel)), freqs)


def mel_filters(sr, n_fft, n_mels, fmin, fmax):
    fftfreqs = np.linspace(0, sr / 2, n_fft // 2 + 1)
    mel_f = mel_to_hz(np.linspace(hz_to_mel(fmin), hz_to_mel(fmax), n_mels + 2))
    fdiff = np.diff(mel_f)
    ramps = mel_f[:, None] - fftfreqs[None, :]
    weights = np.zeros((n_mels, len(fftfreqs)))
    for i in range(n_mels):
        lower = -ramps[i] / fdiff[i]
        upper = ramps[i + 2] / fdiff[i + 1]
        weights[i] = np.maximum(0, np.minimum(lower, upper))
    enorm = 2.0 / (mel_f[2:n_mels + 2] - mel_f[:n_mels])
    return weights * enorm[:, None]


def frontend(audio, pre):
    sr = pre["sample_rate"]
    n_fft = pre["n_fft"]
    hop = int(round(pre["window_stride"] * sr))
    win = int(round(pre["window_size"] * sr))
    n_mels = pre["features"]
    x = audio.astype(np.float64)
    x = np.concatenate([x[:1], x[1:] - 0.97 * x[:-1]])
    n = np.arange(win)
    hann = 0.5 - 0.5 * np.cos(2 * np.pi * n / (win - 1))
    window = np.zeros(n_fft)
    left = (n_fft - win) // 2
    window[left:left + win] = hann
    padded = np.pad(x, (n_fft // 2, n_fft // 2), mode="reflect")
    count = 1 + (len(padded) - n_fft) // hop
    frames = np.stack([padded[i * hop:i * hop + n_fft] * window for i in range(count)])
    power = np.abs(np.fft.rfft(frames, axis=1)) ** 2
    mel = power @ mel_filters(sr, n_fft, n_mels, 0.0, sr / 2).T  # frames x mels
    logmel = np.log(mel + 2.0 ** -24)
    valid = len(audio) // hop + 1
    logmel = logmel[:valid]
    mean = logmel.mean(axis=0)
    std = np.sqrt(((logmel - mean) ** 2).sum(axis=0) / (valid - 1)) if valid > 1 else np.zeros(n_mels)
    return (logmel - mean) / (std + 1e-5)


# ---- encoder --------------------------------------------------------------

def conv2d(x, w, b, stride, groups):
    """x: T x F x Cin (channels last); w: Cout x 3 x 3 x Cin/groups; padding 1."""
    T, F, cin = x.shape
    cout, kh, kw, _ = w.shape
    xp = np.pad(x, ((1, 1), (1, 1), (0, 0)))
    To = (T + 2 - kh) // stride + 1
    Fo = (F + 2 - kw) // stride + 1
    out = np.zeros((To, Fo, cout))
    for i in range(kh):
        for j in range(kw):
            patch = xp[i:i + stride * (To - 1) + 1:stride, j:j + stride * (Fo - 1) + 1:stride, :]
            if groups == 1:
                out += patch @ w[:, i, j, :].T
            else:  # depthwise
                out += patch * w[:, i, j, 0]
    return out + b


def pointwise2d(x, w, b):
    return x @ w[:, 0, 0, :].T + b


def subsample(mel, W):
    x = mel[:, :, None]
    p = "encoder.pre_encode."
    x = np.maximum(conv2d(x, W[p + "conv.0.weight"], W[p + "conv.0.bias"], 2, 1), 0)
    x = conv2d(x, W[p + "conv.2.weight"], W[p + "conv.2.bias"], 2, x.shape[2])
    x = np.maximum(pointwise2d(x, W[p + "conv.3.weight"], W[p + "conv.3.bias"]), 0)
    x = conv2d(x, W[p + "conv.5.weight"], W[p + "conv.5.bias"], 2, x.shape[2])
    x = np.maximum(pointwise2d(x, W[p + "conv.6.weight"], W[p + "conv.6.bias"]), 0)
    T, F, C = x.shape
    flat = x.transpose(0, 2, 1).reshape(T, C * F)  # channel-major
    return flat @ W[p + "out.weight"].T + W[p + "out.bias"]


def layer_norm(x, w, b):
    mean = x.mean(axis=-1, keepdims=True)
    var = ((x - mean) ** 2).mean(axis=-1, keepdims=True)
    return (x - mean) / np.sqrt(var + 1e-5) * w + b


def linear(W, name, x):
    y = x @ W[name + ".weight"].T
    if name + ".bias" in W:
        y = y + W[name + ".bias"]
    return y


def silu(x):
    return x / (1 + np.exp(-x))


def sigmoid(x):
    return 1 / (1 + np.exp(-x))


def rel_positions(T, d):
    pos = np.arange(T - 1, -T, -1, dtype=np.float64)[:, None]
    div = np.exp(np.arange(0, d, 2, dtype=np.float64) * -(math.log(10000.0) / d))
    pe = np.zeros((2 * T - 1, d))
    pe[:, 0::2] = np.sin(pos * div)
    pe[:, 1::2] = np.cos(pos * div)
    return pe


def rel_shift(x):
    h, q, p = x.shape
    x = np.pad(x, ((0, 0), (0, 0), (1, 0)))
    x = x.reshape(h, p + 1, q)
    return x[:, 1:].reshape(h, q, p)


def attention(W, p, x, pe, heads):
    T, d = x.shape
    dk = d // heads
    q = linear(W, p + "linear_q", x).reshape(T, heads, dk).transpose(1, 0, 2)
    k = linear(W, p + "linear_k", x).reshape(T, heads, dk).transpose(1, 0, 2)
    v = linear(W, p + "linear_v", x).reshape(T, heads, dk).transpose(1, 0, 2)
    pos = (pe @ W[p + "linear_pos.weight"].T).reshape(-1, heads, dk).transpose(1, 0, 2)
    qu = q + W[p + "pos_bias_u"][:, None, :]
    qv = q + W[p + "pos_bias_v"][:, None, :]
    ac = qu @ k.transpose(0, 2, 1)
    bd = rel_shift(qv @ pos.transpose(0, 2, 1))[:, :, :T]
    scores = (ac + bd) / math.sqrt(dk)
    scores = scores - scores.max(axis=-1, keepdims=True)
    probs = np.exp(scores)
    probs /= probs.sum(axis=-1, keepdims=True)
    out = (probs @ v).transpose(1, 0, 2).reshape(T, d)
    return linear(W, p + "linear_out", out)


def conv_module(W, p, x, kernel):
    T, d = x.shape
    w1 = W[p + "pointwise_conv1.weight"][:, 0, :]
    y = x @ w1.T
    if p + "pointwise_conv1.bias" in W:
        y = y + W[p + "pointwise_conv1.bias"]
    y = y[:, :d] * sigmoid(y[:, d:])
    pad = (kernel - 1) // 2
    yp = np.pad(y, ((pad, pad), (0, 0)))
    dw = W[p + "depthwise_conv.weight"][:, :, 0]  # d x k
    z = np.zeros_like(y)
    for j in range(kernel):
        z += yp[j:j + T] * dw[:, j]
    if p + "depthwise_conv.bias" in W:
        z = z + W[p + "depthwise_conv.bias"]
    bn = p + "batch_norm."
    z = (z - W[bn + "running_mean"]) / np.sqrt(W[bn + "running_var"] + 1e-5) * W[bn + "weight"] + W[bn + "bias"]
    z = silu(z)
    y = z @ W[p + "pointwise_conv2.weight"][:, 0, :].T
    if p + "pointwise_conv2.bias" in W:
        y = y + W[p + "pointwise_conv2.bias"]
    return y


def feed_forward(W, p, x):
    return linear(W, p + "linear2", silu(linear(W, p + "linear1", x)))


def conformer_block(W, i, x, pe, enc):
    p = "encoder.layers.%d." % i
    r = x + 0.5 * feed_forward(W, p + "feed_forward1.", layer_norm(x, W[p + "norm_feed_forward1.weight"], W[p + "norm_feed_forward1.bias"]))
    r = r + attention(W, p + "self_attn.", layer_norm(r, W[p + "norm_self_att.weight"], W[p + "norm_self_att.bias"]), pe, enc["n_heads"])
    r = r + conv_module(W, p + "conv.", layer_norm(r, W[p + "norm_conv.weight"], W[p + "norm_conv.bias"]), enc["conv_kernel_size"])
    r = r + 0.5 * feed_forward(W, p + "feed_forward2.", layer_norm(r, W[p + "norm_feed_forward2.weight"], W[p + "norm_feed_forward2.bias"]))
    return layer_norm(r, W[p + "norm_out.weight"], W[p + "norm_out.bias"])


# ---- decoder --------------------------------------------------------------

class Prediction:
    def __init__(self, W, layers):
        self.W = W
        self.layers = layers

    def start(self):
        P = self.W["decoder.prediction.embed.weight"].shape[1]
        return [(np.zeros(P), np.zeros(P)) for _ in range(self.layers)]

    def step(self, token, state):
        """token None: the start (the blank's zero embedding)."""
        W = self.W
        x = W["decoder.prediction.embed.weight"][token] if token is not None else np.zeros(W["decoder.prediction.embed.weight"].shape[1])
        if token is not None and token == W["decoder.prediction.embed.weight"].shape[0] - 1:
            x = np.zeros_like(x)
        out = []
        for l, (h, c) in enumerate(state):
            p = "decoder.prediction.dec_rnn.lstm.%d." % l
            gates = W[p + "Wx"] @ x + W[p + "Wh"] @ h + W[p + "bias"]
            i, f, g, o = np.split(gates, 4)
            c = sigmoid(f) * c + sigmoid(i) * np.tanh(g)
            h = sigmoid(o) * np.tanh(c)
            out.append((h, c))
            x = h
        return x, out


def joint(W, enc_frame, pred):
    f = enc_frame @ W["joint.enc.weight"].T + W["joint.enc.bias"]
    g = pred @ W["joint.pred.weight"].T + W["joint.pred.bias"]
    h = np.maximum(f + g, 0)
    return h @ W["joint.joint_net.2.weight"].T + W["joint.joint_net.2.bias"]


def greedy_tdt(W, enc, cfg):
    vocab = cfg["joint"]["vocabulary"]
    blank = len(vocab)
    durations = cfg["model_defaults"]["tdt_durations"]
    max_symbols = cfg["decoding"]["greedy"]["max_symbols"]
    pred = Prediction(W, cfg["decoder"]["prednet"]["pred_rnn_layers"])
    state = pred.start()
    g, state = pred.step(None, state)
    T = enc.shape[0]
    t = 0
    hyp = []
    while t < T:
        symbols = 0
        while True:
            logits = joint(W, enc[t], g)
            k = int(np.argmax(logits[:blank + 1]))
            d = durations[int(np.argmax(logits[blank + 1:]))]
            if k == blank:
                t += max(d, 1)  # a blank that stayed would see the same frame again
                break
            hyp.append((k, t, d))
            g, state = pred.step(k, state)
            symbols += 1
            if d > 0:
                t += d
                break
            if symbols == max_symbols:
                t += 1
                break
    return hyp


def words_of(hyp, vocab, frame_seconds):
    text = ""
    words = []
    for k, t, d in hyp:
        piece = vocab[k]
        start, end = t * frame_seconds, (t + max(d, 1)) * frame_seconds
        if piece.startswith("\u2581") or not words:
            words.append({"text": piece.lstrip("\u2581"), "start": start, "end": end})
        else:
            words[-1]["text"] += piece
            words[-1]["end"] = end
        text += piece.replace("\u2581", " ")
    words = [w for w in words if w["text"]]
    return text.strip(), words


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("audio")
    ap.add_argument("out")
    ap.add_argument("--quantized")
    ap.add_argument("--pred-tokens", default="")
    a = ap.parse_args()
    with open(os.path.join(a.folder, "config.json"), encoding="utf-8") as f:
        cfg = json.load(f)
    W = {k: v.astype(np.float64) for k, v in read_safetensors(os.path.join(a.folder, "model.safetensors")).items()}
    layers = cfg["decoder"]["prednet"]["pred_rnn_layers"]
    for name in ["decoder.prediction.dec_rnn.lstm.%d.%s" % (l, m) for l in range(layers) for m in ("Wx", "Wh")] + [
            "joint.pred.weight", "joint.joint_net.2.weight"]:
        if np.all(np.abs(W[name]) < 65520.0):
            W[name] = W[name].astype(np.float16).astype(np.float64)
    if a.quantized:
        Q = read_safetensors(a.quantized)
        for name in list(Q):
            if name.endswith(".scales"):
                stem = name[:-len(".scales")]
                full = dequantize(levels_in_rows(Q[stem + ".levels"], Q[stem + ".scales"].shape[0]),
                                  Q[stem + ".scales"], Q[stem + ".biases"])
                W[stem + ".weight"] = full.reshape(W[stem + ".weight"].shape)
    audio = np.fromfile(a.audio, dtype=np.float32)
    os.makedirs(a.out, exist_ok=True)

    def save(name, array):
        np.asarray(array, dtype=np.float32).tofile(os.path.join(a.out, name + ".f32"))

    enc_cfg = cfg["encoder"]
    mel = frontend(audio, cfg["preprocessor"])
    save("mel", mel)
    x = subsample(mel, W)
    save("subsampled", x)
    pe = rel_positions(x.shape[0], enc_cfg["d_model"])
    for i in range(enc_cfg["n_layers"]):
        x = conformer_block(W, i, x, pe, enc_cfg)
        if i == 0:
            save("block0", x)
    save("encoder", x)

    pred = Prediction(W, cfg["decoder"]["prednet"]["pred_rnn_layers"])
    state = pred.start()
    outputs = []
    g0, state = pred.step(None, state)
    outputs.append(g0)
    for token in [int(t) for t in a.pred_tokens.split(",") if t]:
        g, state = pred.step(token, state)
        outputs.append(g)
    save("pred", np.stack(outputs))
    save("joint0", joint(W, x[0], g0))

    hyp = greedy_tdt(W, x, cfg)
    frame_seconds = enc_cfg["subsampling_factor"] * cfg["preprocessor"]["window_stride"]
    text, words = words_of(hyp, cfg["joint"]["vocabulary"], frame_seconds)
    result = {
        "frames": int(mel.shape[0]), "encoded": int(x.shape[0]),
        "tokens": [h[0] for h in hyp], "steps": [h[1] for h in hyp], "durations": [h[2] for h in hyp],
        "text": text, "words": words,
    }
    with open(os.path.join(a.out, "result.json"), "w", encoding="utf-8") as f:
        json.dump(result, f, ensure_ascii=False)


if __name__ == "__main__":
    main()
