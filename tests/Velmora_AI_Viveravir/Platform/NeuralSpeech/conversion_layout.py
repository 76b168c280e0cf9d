#!/usr/bin/env python3
"""The tensor layout of the hub's MLX conversion of a FastConformer-TDT model,
derived from the conversion's module tree rather than from any list of names:
each module below has the parameters its MLX counterpart saves (MLX's own
shapes: Linear [out, in], ConvNd [out, kernel..., in / groups], LSTM Wx / Wh
/ bias), children named as the conversion's attributes, lists numbered by
position (activations and identities included), and underscored attributes
(buffers such as the positional table) not saved at all.

The tests build their models from this tree, so a loader that reads the
names or shapes differently from the conversion fails them.

usage: conversion_layout.py CONFIG.json HEADER_OUT
  writes a safetensors header (no data) for the full model of CONFIG, F32.
"""
import json
import math
import struct
import sys


class Module:
    """A node of the tree: parameters (name -> shape) and named children."""

    def __init__(self):
        self.params = {}
        self.children = {}

    def named_parameters(self, prefix=""):
        for name, shape in self.params.items():
            yield prefix + name, list(shape)
        for name, child in self.children.items():
            if child is not None:
                yield from child.named_parameters(prefix + name + ".")


class Sequence(Module):
    def __init__(self, items):
        super().__init__()
        for i, item in enumerate(items):
            self.children[str(i)] = item


class Parameterless(Module):
    """ReLU, SiLU, Identity: a place in a list, nothing saved."""


def linear(inputs, outputs, bias=True):
    m = Module()
    m.params["weight"] = (outputs, inputs)
    if bias:
        m.params["bias"] = (outputs,)
    return m


def conv1d(inputs, outputs, kernel, groups=1, bias=True):
    m = Module()
    m.params["weight"] = (outputs, kernel, inputs // groups)
    if bias:
        m.params["bias"] = (outputs,)
    return m


def conv2d(inputs, outputs, kernel, groups=1, bias=True):
    m = Module()
    m.params["weight"] = (outputs, kernel, kernel, inputs // groups)
    if bias:
        m.params["bias"] = (outputs,)
    return m


def layer_norm(width):
    m = Module()
    m.params["weight"] = (width,)
    m.params["bias"] = (width,)
    return m


def batch_norm(width):
    m = Module()
    for name in ("weight", "bias", "running_mean", "running_var"):
        m.params[name] = (width,)
    return m


def lstm_cell(inputs, hidden):
    m = Module()
    m.params["Wx"] = (4 * hidden, inputs)
    m.params["Wh"] = (4 * hidden, hidden)
    m.params["bias"] = (4 * hidden,)
    return m


def embedding(count, width):
    m = Module()
    m.params["weight"] = (count, width)
    return m


def feed_forward(d_model, d_ff, bias):
    m = Module()
    m.children["linear1"] = linear(d_model, d_ff, bias)
    m.children["activation"] = Parameterless()
    m.children["linear2"] = linear(d_ff, d_model, bias)
    return m


def rel_pos_attention(heads, d_model, bias):
    m = Module()
    for name in ("linear_q", "linear_k", "linear_v", "linear_out"):
        m.children[name] = linear(d_model, d_model, bias)
    m.children["linear_pos"] = linear(d_model, d_model, bias=False)
    m.params["pos_bias_u"] = (heads, d_model // heads)
    m.params["pos_bias_v"] = (heads, d_model // heads)
    return m


def convolution(d_model, kernel, bias):
    m = Module()
    m.children["pointwise_conv1"] = conv1d(d_model, 2 * d_model, 1, bias=bias)
    m.children["depthwise_conv"] = conv1d(d_model, d_model, kernel, groups=d_model, bias=bias)
    m.children["batch_norm"] = batch_norm(d_model)
    m.children["activation"] = Parameterless()
    m.children["pointwise_conv2"] = conv1d(d_model, d_model, 1, bias=bias)
    return m


def conformer_block(enc):
    d, bias = enc["d_model"], enc.get("use_bias", True)
    ff = d * enc["ff_expansion_factor"]
    m = Module()
    m.children["norm_feed_forward1"] = layer_norm(d)
    m.children["feed_forward1"] = feed_forward(d, ff, bias)
    m.children["norm_self_att"] = layer_norm(d)
    m.children["self_attn"] = rel_pos_attention(enc["n_heads"], d, bias)
    m.children["norm_conv"] = layer_norm(d)
    m.children["conv"] = convolution(d, enc["conv_kernel_size"], bias)
    m.children["norm_feed_forward2"] = layer_norm(d)
    m.children["feed_forward2"] = feed_forward(d, ff, bias)
    m.children["norm_out"] = layer_norm(d)
    return m


def dw_striding_subsampling(enc):
    channels = enc["subsampling_conv_channels"]
    stages = int(math.log2(enc["subsampling_factor"]))
    freq = enc["feat_in"]
    for _ in range(stages):
        freq = (freq + 2 * 1 - 3) // 2 + 1
    layers = [conv2d(1, channels, 3), Parameterless()]
    for _ in range(stages - 1):
        layers.append(conv2d(channels, channels, 3, groups=channels))
        layers.append(conv2d(channels, channels, 1))
        layers.append(Parameterless())
    m = Module()
    m.children["conv"] = Sequence(layers)
    m.children["out"] = linear(channels * freq, enc["d_model"])
    return m


def encoder(enc):
    m = Module()
    m.children["pos_enc"] = Module()  # its table is an underscored buffer
    m.children["pre_encode"] = dw_striding_subsampling(enc)
    m.children["layers"] = Sequence([conformer_block(enc) for _ in range(enc["n_layers"])])
    return m


def prediction_network(dec):
    pred = dec["prednet"]
    hidden = pred.get("rnn_hidden_size") or pred["pred_hidden"]
    vocab = dec["vocab_size"] + (1 if dec.get("blank_as_pad", True) else 0)
    rnn = Module()
    rnn.children["lstm"] = Sequence(
        [lstm_cell(pred["pred_hidden"] if i == 0 else hidden, hidden) for i in range(pred["pred_rnn_layers"])])
    prediction = Module()
    prediction.children["embed"] = embedding(vocab, pred["pred_hidden"])
    prediction.children["dec_rnn"] = rnn
    m = Module()
    m.children["prediction"] = prediction
    return m


def joint_network(joint):
    net = joint["jointnet"]
    outputs = joint["num_classes"] + 1 + joint.get("num_extra_outputs", 0)
    m = Module()
    m.children["pred"] = linear(net["pred_hidden"], net["joint_hidden"])
    m.children["enc"] = linear(net["encoder_hidden"], net["joint_hidden"])
    m.children["joint_net"] = Sequence([Parameterless(), Parameterless(), linear(net["joint_hidden"], outputs)])
    return m


def model_tree(config):
    m = Module()
    m.children["encoder"] = encoder(config["encoder"])
    m.children["decoder"] = prediction_network(config["decoder"])
    m.children["joint"] = joint_network(config["joint"])
    return m


def layout(config):
    """name -> shape of every tensor the conversion saves for config."""
    return dict(model_tree(config).named_parameters())


def write_header(path, shapes, dtype="F32", size=4):
    header = {}
    offset = 0
    for name in sorted(shapes):
        count = math.prod(shapes[name])
        header[name] = {"dtype": dtype, "shape": shapes[name], "data_offsets": [offset, offset + count * size]}
        offset += count * size
    text = json.dumps(header, separators=(",", ":")).encode()
    text += b" " * ((8 - len(text) % 8) % 8)
    with open(path, "wb") as f:
        f.write(struct.pack("<Q", len(text)))
        f.write(text)
    return offset


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as f:
        cfg = json.load(f)
    data = write_header(sys.argv[2], layout(cfg))
    print(json.dumps({"tensors": len(layout(cfg)), "data_bytes": data}))
