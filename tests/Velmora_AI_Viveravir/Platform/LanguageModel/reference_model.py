#!/usr/bin/env python3
"""A plain NumPy reference of the Llama-family decoder (Llama, Qwen2, Qwen3),
written from the architecture's definition and nothing else: it reads a model
folder (config.json and safetensors, quantised or not), runs the whole prompt
at once in float64 without a cache, and greedily extends it.

With --int8-activations the input of every 4-bit product (rows a multiple
of 8) is first quantised as the integer products do: per block of 32,
d = max|x| / 127 and x -> d * round(x * 127 / max|x|), ties to even.

usage: reference_model.py FOLDER TOKENS... --generate N [--int8-activations]
prints JSON: {"logits": [[...] per prompt position], "greedy": [ids]}
"""
import json
import math
import os
import struct
import sys

import numpy as np


def read_safetensors(path):
    with open(path, "rb") as f:
        blob = f.read()
    (n,) = struct.unpack("<Q", blob[:8])
    header = json.loads(blob[8:8 + n])
    base = 8 + n
    dtypes = {"F32": np.float32, "F16": np.float16, "U32": np.uint32, "F64": np.float64}
    tensors = {}
    for name, d in header.items():
        if name == "__metadata__":
            continue
        begin, end = d["data_offsets"]
        raw = blob[base + begin:base + end]
        if d["dtype"] == "BF16":
            bits = np.frombuffer(raw, dtype=np.uint16).astype(np.uint32) << 16
            array = bits.view(np.float32)
        else:
            array = np.frombuffer(raw, dtype=dtypes[d["dtype"]])
        tensors[name] = array.reshape(d["shape"])
    return tensors


def load_tensors(folder):
    index = os.path.join(folder, "model.safetensors.index.json")
    if os.path.exists(index):
        tensors = {}
        for shard in sorted(set(json.load(open(index))["weight_map"].values())):
            tensors.update(read_safetensors(os.path.join(folder, shard)))
        return tensors
    return read_safetensors(os.path.join(folder, "model.safetensors"))


def dequantize(packed, scales, biases, bits, group_size):
    rows = packed.shape[0]
    per_word = 32 // bits
    shifts = np.arange(per_word, dtype=np.uint32) * bits
    q = (packed[:, :, None] >> shifts[None, None, :]) & ((1 << bits) - 1)
    q = q.reshape(rows, -1).astype(np.float64)
    cols = q.shape[1]
    s = np.repeat(scales.astype(np.float64), group_size, axis=1)[:, :cols]
    b = np.repeat(biases.astype(np.float64), group_size, axis=1)[:, :cols]
    return q * s + b


near_ties = 0


def quantize_activations(x, block=32):
    global near_ties
    blocks = x.reshape(x.shape[:-1] + (-1, block))
    largest = np.abs(blocks).max(axis=-1, keepdims=True)
    safe = np.where(largest > 0, largest, 1.0)
    scaled = blocks * (127.0 / safe)
    near_ties += int(np.count_nonzero(np.abs(scaled - np.floor(scaled) - 0.5) < 1e-5))
    levels = np.where(largest > 0, np.rint(scaled), 0.0)
    return (levels * (largest / 127.0)).reshape(x.shape)


class Model:
    def __init__(self, folder, int8_activations=False):
        self.int8 = int8_activations
        self.c = json.load(open(os.path.join(folder, "config.json")))
        self.t = load_tensors(folder)
        c = self.c
        self.arch = c["architectures"][0]
        self.hidden = c["hidden_size"]
        self.heads = c["num_attention_heads"]
        self.kv_heads = c.get("num_key_value_heads", self.heads)
        self.head_dim = c.get("head_dim", self.hidden // self.heads)
        self.eps = c.get("rms_norm_eps", 1e-6)
        self.quant = c.get("quantization")
        self.inv_freq = self.rope_frequencies()

    def rope_frequencies(self):
        c, d = self.c, self.head_dim
        theta = c.get("rope_theta", 10000.0)
        inv = 1.0 / theta ** (np.arange(0, d, 2, dtype=np.float64) / d)
        scaling = c.get("rope_scaling") or {}
        kind = scaling.get("rope_type", scaling.get("type", "default"))
        if kind == "linear":
            inv = inv / scaling["factor"]
        elif kind == "llama3":
            factor = scaling["factor"]
            low, high = scaling["low_freq_factor"], scaling["high_freq_factor"]
            old = scaling["original_max_position_embeddings"]
            out = []
            for f in inv:
                wavelen = 2 * math.pi / f
                if wavelen < old / high:
                    out.append(f)
                elif wavelen > old / low:
                    out.append(f / factor)
                else:
                    smooth = (old / wavelen - low) / (high - low)
                    out.append((1 - smooth) * f / factor + smooth * f)
            inv = np.array(out)
        return inv

    def weight(self, module):
        w = self.t[module + ".weight"]
        if module + ".scales" in self.t:
            scales = self.t[module + ".scales"]
            bits = self.quant["bits"]
            return dequantize(w, scales, self.t[module + ".biases"], bits, self.quant["group_size"])
        return w.astype(np.float64)

    def vec(self, name):
        return self.t[name].astype(np.float64)

    def product(self, x, module):
        w = self.weight(module)
        if self.int8 and module + ".scales" in self.t and self.quant["bits"] == 4 and w.shape[0] % 8 == 0:
            x = quantize_activations(x)
        return x @ w.T

    def linear(self, x, module):
        y = self.product(x, module)
        if module + ".bias" in self.t:
            y = y + self.vec(module + ".bias")
        return y

    def norm(self, x, weight):
        return x / np.sqrt(np.mean(x * x, axis=-1, keepdims=True) + self.eps) * weight

    def rope(self, x, positions):
        half = self.head_dim // 2
        angles = positions[:, None].astype(np.float64) * self.inv_freq[None, :]
        cos, sin = np.cos(angles)[:, None, :], np.sin(angles)[:, None, :]
        a, b = x[..., :half], x[..., half:]
        return np.concatenate([a * cos - b * sin, b * cos + a * sin], axis=-1)

    def logits(self, tokens):
        n = len(tokens)
        x = self.weight("model.embed_tokens")[tokens]
        positions = np.arange(n)
        mask = np.triu(np.full((n, n), -np.inf), 1)
        group = self.heads // self.kv_heads
        for l in range(self.c["num_hidden_layers"]):
            p = "model.layers.%d." % l
            h = self.norm(x, self.vec(p + "input_layernorm.weight"))
            q = self.linear(h, p + "self_attn.q_proj").reshape(n, self.heads, self.head_dim)
            k = self.linear(h, p + "self_attn.k_proj").reshape(n, self.kv_heads, self.head_dim)
            v = self.linear(h, p + "self_attn.v_proj").reshape(n, self.kv_heads, self.head_dim)
            if self.arch == "Qwen3ForCausalLM":
                q = self.norm(q, self.vec(p + "self_attn.q_norm.weight"))
                k = self.norm(k, self.vec(p + "self_attn.k_norm.weight"))
            q, k = self.rope(q, positions), self.rope(k, positions)
            out = np.zeros((n, self.heads, self.head_dim))
            for head in range(self.heads):
                kv = head // group
                scores = q[:, head, :] @ k[:, kv, :].T / math.sqrt(self.head_dim) + mask
                scores = np.exp(scores - scores.max(axis=1, keepdims=True))
                scores /= scores.sum(axis=1, keepdims=True)
                out[:, head, :] = scores @ v[:, kv, :]
            x = x + self.linear(out.reshape(n, -1), p + "self_attn.o_proj")
            h = self.norm(x, self.vec(p + "post_attention_layernorm.weight"))
            g = self.linear(h, p + "mlp.gate_proj")
            u = self.linear(h, p + "mlp.up_proj")
            x = x + self.linear(g / (1 + np.exp(-g)) * u, p + "mlp.down_proj")
        x = self.norm(x, self.vec("model.norm.weight"))
        head = "model.embed_tokens" if self.c.get("tie_word_embeddings") or "lm_head.weight" not in self.t else "lm_head"
        return self.product(x, head)


def main():
    args = sys.argv[1:]
    generate = 0
    if "--generate" in args:
        i = args.index("--generate")
        generate = int(args[i + 1])
        del args[i:i + 2]
    int8 = "--int8-activations" in args
    if int8:
        args.remove("--int8-activations")
    model = Model(args[0], int8)
    tokens = [int(t) for t in args[1:]]
    logits = model.logits(tokens)
    greedy, sequence = [], list(tokens)
    for _ in range(generate):
        nxt = int(np.argmax(model.logits(sequence)[-1]))
        greedy.append(nxt)
        sequence.append(nxt)
    json.dump({"logits": logits.tolist(), "greedy": greedy, "near_ties": near_ties}, sys.stdout)


if __name__ == "__main__":
    main()
