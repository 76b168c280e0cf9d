#!/usr/bin/env python3
"""Writes a FastConformer-TDT model folder with random weights, laid out like
the hub's MLX conversion: config.json (the model config, the vocabulary in
joint.vocabulary) and one float32 model.safetensors with channels-last
convolution weights and the LSTM as Wx / Wh / summed bias per layer; the
names and shapes come from conversion_layout.py.

usage: make_speech_model.py FOLDER [--layers N] [--d-model N] [--heads N]
       [--ff-factor N] [--channels N] [--mels N] [--vocab N] [--pred N]
       [--joint N] [--kernel N] [--bias] [--seed N]
       [--omit NAME] [--reshape NAME=D,D] [--nan NAME] [--dtype NAME=F16]
"""
import argparse
import json
import os
import struct

import numpy as np

from conversion_layout import layout


def tensor_shapes(c):
    # From the conversion's module tree, not from the loader's own list.
    return layout(config_json(c))


def random_tensor(rng, name, shape, c):
    if name.endswith("running_var"):
        return rng.uniform(0.5, 1.5, shape)
    if name.endswith("running_mean"):
        return rng.normal(0, 0.1, shape)
    if ".norm_" in name or name.endswith("batch_norm.weight"):
        return (1 + rng.normal(0, 0.1, shape)) if name.endswith("weight") else rng.normal(0, 0.1, shape)
    if name.endswith("pos_bias_u") or name.endswith("pos_bias_v"):
        return rng.normal(0, 0.2, shape)
    if name == "decoder.prediction.embed.weight":
        t = rng.normal(0, 1.0, shape)
        t[-1] = 0  # the blank is the padding entry
        return t
    fan_in = int(np.prod(shape[1:])) if len(shape) > 1 else shape[0]
    if name.endswith("bias") and len(shape) == 1:
        return rng.normal(0, 0.1, shape)
    scale = 1.0 / np.sqrt(fan_in)
    if name.startswith("encoder.pre_encode.conv"):
        scale *= 2
    if name.startswith("joint.joint_net"):
        scale *= 3  # clear margins between the outputs
    return rng.standard_normal(shape, dtype=np.float32) * np.float32(scale)


def write_safetensors(path, tensors, dtypes):
    header = {}
    arrays = []
    offset = 0
    for name in sorted(tensors):
        dtype = dtypes.get(name, "F32")
        numpy_type = {"F16": np.float16, "I32": np.int32}.get(dtype, np.float32)
        array = np.ascontiguousarray(tensors[name], dtype=numpy_type)
        header[name] = {"dtype": dtype, "shape": list(array.shape), "data_offsets": [offset, offset + array.nbytes]}
        arrays.append(array)
        offset += array.nbytes
    text = json.dumps(header, separators=(",", ":")).encode()
    text += b" " * ((8 - len(text) % 8) % 8)
    with open(path, "wb") as f:
        f.write(struct.pack("<Q", len(text)))
        f.write(text)
        for array in arrays:
            array.tofile(f)


def vocabulary(n):
    letters = "abcdefghijklmnopqrstuvwxyz"
    pieces = []
    for i in range(n):
        piece = letters[i % 26] + (letters[(i // 26) % 26] if i >= 26 else "")
        pieces.append(("\u2581" + piece) if i % 3 == 0 else piece)
    return pieces


def config_json(c, vocab=None, durations=(0, 1, 2, 3, 4)):
    # vocab: the model's own word pieces; none: generated ones.
    vocab = vocabulary(c["vocab"]) if vocab is None else list(vocab)
    durations = list(durations)
    return {
        "target": "nemo.collections.asr.models.rnnt_bpe_models.EncDecRNNTBPEModel",
        "sample_rate": 16000,
        "preprocessor": {
            "sample_rate": 16000, "normalize": "per_feature", "window_size": 0.025, "window_stride": 0.01,
            "window": "hann", "features": c["mels"], "n_fft": 512, "log": True, "frame_splicing": 1,
            "dither": 1e-05, "pad_to": 0, "pad_value": 0.0,
        },
        "encoder": {
            "feat_in": c["mels"], "feat_out": -1, "n_layers": c["layers"], "d_model": c["d_model"],
            "subsampling": "dw_striding", "subsampling_factor": 8, "subsampling_conv_channels": c["channels"],
            "causal_downsampling": False, "ff_expansion_factor": c["ff_factor"],
            "self_attention_model": "rel_pos", "n_heads": c["heads"], "att_context_size": [-1, -1],
            "xscaling": False, "untie_biases": True, "pos_emb_max_len": 5000,
            "conv_kernel_size": c["kernel"], "conv_norm_type": "batch_norm", "use_bias": c["bias"],
        },
        "decoder": {
            "blank_as_pad": True, "vocab_size": len(vocab),
            "prednet": {"pred_hidden": c["pred"], "pred_rnn_layers": 2},
        },
        "joint": {
            "num_classes": len(vocab), "vocabulary": vocab, "num_extra_outputs": len(durations),
            "jointnet": {"joint_hidden": c["joint"], "activation": "relu", "encoder_hidden": c["d_model"],
                         "pred_hidden": c["pred"]},
        },
        "decoding": {"model_type": "tdt", "durations": durations, "greedy": {"max_symbols": 10}},
        "model_defaults": {"tdt_durations": durations},
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("--layers", type=int, default=2)
    ap.add_argument("--d-model", type=int, default=64)
    ap.add_argument("--heads", type=int, default=4)
    ap.add_argument("--ff-factor", type=int, default=4)
    ap.add_argument("--channels", type=int, default=16)
    ap.add_argument("--mels", type=int, default=128)
    ap.add_argument("--vocab", type=int, default=40)
    ap.add_argument("--pred", type=int, default=32)
    ap.add_argument("--joint", type=int, default=32)
    ap.add_argument("--kernel", type=int, default=9)
    ap.add_argument("--bias", action="store_true")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--omit", action="append", default=[])
    ap.add_argument("--reshape", action="append", default=[])
    ap.add_argument("--nan", action="append", default=[])
    ap.add_argument("--dtype", action="append", default=[])
    a = ap.parse_args()
    c = {"layers": a.layers, "d_model": a.d_model, "heads": a.heads, "ff_factor": a.ff_factor,
         "channels": a.channels, "mels": a.mels, "vocab": a.vocab, "pred": a.pred, "joint": a.joint,
         "kernel": a.kernel, "bias": a.bias}
    rng = np.random.default_rng(a.seed)
    shapes = tensor_shapes(c)
    for item in a.reshape:
        name, dims = item.split("=")
        shapes[name] = [int(x) for x in dims.split(",")]
    tensors = {name: random_tensor(rng, name, shape, c).astype(np.float32) for name, shape in shapes.items()}
    for name in a.omit:
        del tensors[name]
    for name in a.nan:
        tensors[name].reshape(-1)[tensors[name].size // 2] = np.nan
    dtypes = dict(item.split("=") for item in a.dtype)
    os.makedirs(a.folder, exist_ok=True)
    write_safetensors(os.path.join(a.folder, "model.safetensors"), tensors, dtypes)
    with open(os.path.join(a.folder, "config.json"), "w", encoding="utf-8") as f:
        json.dump(config_json(c), f, ensure_ascii=False, indent=2)


if __name__ == "__main__":
    main()
