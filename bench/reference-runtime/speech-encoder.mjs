// Time of the reference runtime over the speech encoder, on the CPU only, run
// by bench_NeuralSpeechBench beside ours: the same FastConformer (the 8x
// depthwise-striding subsampling, then macaron blocks with relative-position
// attention) as a float graph, its weights read from the bench's generated
// model.safetensors (the graph refers to them as external data, so the
// weights are the same numbers and nothing is copied).
// usage: node speech-encoder.mjs MODEL_FOLDER MEL_FRAMES THREADS REPETITIONS
// prints JSON: {"frames": subsampled frames, "seconds": [per repetition], "load_s": session set-up}
// With REPETITIONS "paired" it prints {"frames", "load_s"} once set up and
// warm, then times one pass for each line read ({"seconds": s} a line), until
// its input ends: the bench alternates these passes with its own.
//
// The graph is written beside the model (encoder-reference-FRAMES.onnx) once
// per length: the encodings of the relative positions depend on the length
// alone and are constants of the graph, so the runtime folds their per-block
// projections at set-up, as our encoder keeps them from pass to pass.
import {closeSync, existsSync, openSync, readSync, readFileSync, writeFileSync} from "node:fs";
import path from "node:path";
import readline from "node:readline";
import ort from "onnxruntime-node";

const [folder, melText, threadsText, repetitionsText] = process.argv.slice(2);
const melFrames = Number(melText), threads = Number(threadsText), repetitions = Number(repetitionsText);
const paired = repetitionsText === "paired";
const config = JSON.parse(readFileSync(path.join(folder, "config.json"), "utf8"));
const enc = config.encoder;
const mels = config.preprocessor.features;
const d = enc.d_model, heads = enc.n_heads, dk = d / heads, C = enc.subsampling_conv_channels;
const kernel = enc.conv_kernel_size, layers = enc.n_layers;
const halved = (n) => Math.floor((n - 1) / 2) + 1;
const T = halved(halved(halved(melFrames))), F3 = halved(halved(halved(mels)));

// ---- A small protobuf writer, for the few messages of an ONNX model.
function varint(value) {
    let v = BigInt.asUintN(64, BigInt(value));
    const out = [];
    while (v >= 0x80n) {
        out.push(Number(v & 0x7fn) | 0x80);
        v >>= 7n;
    }
    out.push(Number(v));
    return Buffer.from(out);
}

class Message {
    constructor() { this.parts = []; }
    key(field, wire) { this.parts.push(varint(field * 8 + wire)); }
    int(field, v) { this.key(field, 0); this.parts.push(varint(v)); return this; }
    bytes(field, b) { this.key(field, 2); this.parts.push(varint(b.length), b); return this; }
    string(field, s) { return this.bytes(field, Buffer.from(s, "utf8")); }
    message(field, m) { return this.bytes(field, m.build()); }
    float(field, f) {
        this.key(field, 5);
        const b = Buffer.alloc(4);
        b.writeFloatLE(f);
        this.parts.push(b);
        return this;
    }
    build() { return Buffer.concat(this.parts); }
}

const FLOAT = 1, INT64 = 7;

// ---- The safetensors file's tensors, as external data of the graph.
const weightsFile = "model.safetensors";
const header = (() => {
    const fd = openSync(path.join(folder, weightsFile), "r");
    const size = Buffer.alloc(8);
    readSync(fd, size, 0, 8, 0);
    const length = Number(size.readBigUInt64LE(0));
    const text = Buffer.alloc(length);
    readSync(fd, text, 0, length, 8);
    closeSync(fd);
    return {start: 8 + length, tensors: JSON.parse(text.toString("utf8"))};
})();

const initializers = [], nodes = [];
let counter = 0;

function tensorMessage(name, dims, type) {
    const t = new Message();
    for (const n of dims)
        t.int(1, n);
    t.int(2, type).string(8, name);
    return t;
}

// A stored tensor under the shape the graph wants (the same number of values).
function stored(name, dims) {
    const entry = header.tensors[name];
    if (!entry)
        throw new Error(`the model has no tensor ${name}`);
    if (entry.dtype !== "F32")
        throw new Error(`${name} is ${entry.dtype}, not F32`);
    const [begin, end] = entry.data_offsets;
    const count = dims.reduce((a, b) => a * b, 1);
    if (count * 4 !== end - begin)
        throw new Error(`${name} holds ${(end - begin) / 4} values, not ${count}`);
    const t = tensorMessage(name, dims, FLOAT);
    const entryOf = (k, v) => new Message().string(1, k).string(2, v);
    t.message(13, entryOf("location", weightsFile));
    t.message(13, entryOf("offset", String(header.start + begin)));
    t.message(13, entryOf("length", String(end - begin)));
    t.int(14, 1); // external
    initializers.push(t);
    return name;
}

function constant(dims, values, type = FLOAT) {
    const name = `c${counter++}`;
    const raw = type === INT64 ? Buffer.from(BigInt64Array.from(values, BigInt).buffer)
                               : Buffer.from(Float32Array.from(values).buffer);
    initializers.push(tensorMessage(name, dims, type).bytes(9, raw));
    return name;
}
const shape = (...dims) => constant([dims.length], dims, INT64);

// attributes: numbers are ints, arrays ints, {f: x} a float.
function op(type, inputs, attributes = {}) {
    const output = `t${counter++}`;
    const n = new Message();
    for (const i of inputs)
        n.string(1, i);
    n.string(2, output).string(3, output).string(4, type);
    for (const [name, value] of Object.entries(attributes)) {
        const a = new Message().string(1, name);
        if (Array.isArray(value)) {
            for (const v of value)
                a.int(8, v);
            a.int(20, 7);
        } else if (typeof value === "object") {
            a.float(2, value.f).int(20, 1);
        } else {
            a.int(3, value).int(20, 2);
        }
        n.message(5, a);
    }
    nodes.push(n);
    return output;
}

// ---- The encoder.
const linear = (x, name) => {
    const w = header.tensors[name + ".weight"];
    const inputs = [x, stored(name + ".weight", [w.shape[0], w.shape.slice(1).reduce((a, b) => a * b, 1)])];
    if (header.tensors[name + ".bias"])
        inputs.push(stored(name + ".bias", [w.shape[0]]));
    return op("Gemm", inputs, {transB: 1});
};
const norm = (x, name) =>
    op("LayerNormalization", [x, stored(name + ".weight", [d]), stored(name + ".bias", [d])], {axis: -1, epsilon: {f: 1e-5}});
const silu = (x) => op("Mul", [x, op("Sigmoid", [x])]);
const half = constant([], [0.5]);

function subsampling(mel) {
    const p = "encoder.pre_encode.";
    const conv = (x, name, kernelDims, attributes) =>
        op("Conv", [x, stored(p + name + ".weight", kernelDims), stored(p + name + ".bias", [C])], attributes);
    const strided = {strides: [2, 2], pads: [1, 1, 1, 1], kernel_shape: [3, 3]};
    let x = op("Relu", [conv(mel, "conv.0", [C, 1, 3, 3], strided)]);
    x = op("Relu", [conv(conv(x, "conv.2", [C, 1, 3, 3], {...strided, group: C}), "conv.3", [C, C, 1, 1], {kernel_shape: [1, 1]})]);
    x = op("Relu", [conv(conv(x, "conv.5", [C, 1, 3, 3], {...strided, group: C}), "conv.6", [C, C, 1, 1], {kernel_shape: [1, 1]})]);
    // (1, C, T, F) -> T x (C F), channel-major within a frame.
    x = op("Reshape", [op("Transpose", [x], {perm: [0, 2, 1, 3]}), shape(T, C * F3)]);
    return linear(x, p + "out");
}

// Encodings of the distances T-1 down to -(T-1).
function positions() {
    const values = new Float32Array((2 * T - 1) * d);
    for (let k = 0; k < 2 * T - 1; ++k)
        for (let f = 0; f < d / 2; ++f) {
            const angle = (T - 1 - k) * Math.exp(-(2 * f) * Math.log(10000) / d);
            values[k * d + 2 * f] = Math.sin(angle);
            values[k * d + 2 * f + 1] = Math.cos(angle);
        }
    return constant([2 * T - 1, d], values);
}

function block(x, l, pos) {
    const p = `encoder.layers.${l}.`;
    const ff = (input, which) => {
        const h = linear(norm(input, `${p}norm_feed_forward${which}`), `${p}feed_forward${which}.linear1`);
        return op("Add", [input, op("Mul", [linear(silu(h), `${p}feed_forward${which}.linear2`), half])]);
    };
    x = ff(x, 1);
    // Attention with relative positions (the shift as pad, reshape, slice).
    const a = norm(x, p + "norm_self_att");
    const split = (t, perm) => op("Transpose", [op("Reshape", [t, shape(T, heads, dk)])], {perm});
    const q = split(linear(a, p + "self_attn.linear_q"), [1, 0, 2]);
    const kT = split(linear(a, p + "self_attn.linear_k"), [1, 2, 0]);
    const v = split(linear(a, p + "self_attn.linear_v"), [1, 0, 2]);
    const pT = op("Transpose", [op("Reshape", [linear(pos, p + "self_attn.linear_pos"), shape(2 * T - 1, heads, dk)])],
                  {perm: [1, 2, 0]});
    const ac = op("MatMul", [op("Add", [q, stored(p + "self_attn.pos_bias_u", [heads, 1, dk])]), kT]);
    let bd = op("MatMul", [op("Add", [q, stored(p + "self_attn.pos_bias_v", [heads, 1, dk])]), pT]);
    bd = op("Pad", [bd, constant([6], [0, 0, 1, 0, 0, 0], INT64)]);
    bd = op("Reshape", [bd, shape(heads, 2 * T, T)]);
    bd = op("Slice", [bd, constant([1], [1], INT64), constant([1], [2 * T], INT64), constant([1], [1], INT64)]);
    bd = op("Reshape", [bd, shape(heads, T, 2 * T - 1)]);
    bd = op("Slice", [bd, constant([1], [0], INT64), constant([1], [T], INT64), constant([1], [2], INT64)]);
    const scores = op("Softmax", [op("Mul", [op("Add", [ac, bd]), constant([], [1 / Math.sqrt(dk)])])], {axis: -1});
    const context = op("Reshape", [op("Transpose", [op("MatMul", [scores, v])], {perm: [1, 0, 2]}), shape(T, d)]);
    x = op("Add", [x, linear(context, p + "self_attn.linear_out")]);
    // Convolution module.
    const e = linear(norm(x, p + "norm_conv"), p + "conv.pointwise_conv1");
    const slice = (from, to) => op("Slice", [e, constant([1], [from], INT64), constant([1], [to], INT64), constant([1], [1], INT64)]);
    const gated = op("Mul", [slice(0, d), op("Sigmoid", [slice(d, 2 * d)])]);
    const channels = op("Reshape", [op("Transpose", [gated], {perm: [1, 0]}), shape(1, d, T)]);
    const dwInputs = [channels, stored(p + "conv.depthwise_conv.weight", [d, 1, kernel])];
    if (header.tensors[p + "conv.depthwise_conv.bias"])
        dwInputs.push(stored(p + "conv.depthwise_conv.bias", [d]));
    const dw = op("Conv", dwInputs, {group: d, kernel_shape: [kernel], pads: [(kernel - 1) / 2, (kernel - 1) / 2]});
    const bn = op("BatchNormalization", [dw, ...["weight", "bias", "running_mean", "running_var"].map(
        (n) => stored(`${p}conv.batch_norm.${n}`, [d]))], {epsilon: {f: 1e-5}});
    const back = op("Transpose", [op("Reshape", [silu(bn), shape(d, T)])], {perm: [1, 0]});
    x = op("Add", [x, linear(back, p + "conv.pointwise_conv2")]);
    x = ff(x, 2);
    return norm(x, p + "norm_out");
}

const graphFile = path.join(folder, `encoder-reference-${melFrames}.onnx`);
if (!existsSync(graphFile)) {
    let x = subsampling("mel");
    const pos = positions();
    for (let l = 0; l < layers; ++l)
        x = block(x, l, pos);
    const valueInfo = (name, dims) => {
        const s = new Message();
        for (const n of dims)
            s.message(1, new Message().int(1, n));
        const tensor = new Message().int(1, FLOAT).message(2, s);
        return new Message().string(1, name).message(2, new Message().message(1, tensor));
    };
    const g = new Message();
    for (const n of nodes)
        g.message(1, n);
    g.string(2, "encoder");
    for (const t of initializers)
        g.message(5, t);
    g.message(11, valueInfo("mel", [1, 1, melFrames, mels]));
    // The last node's output, under the name the caller reads.
    g.message(1, new Message().string(1, x).string(2, "encoded").string(3, "encoded").string(4, "Identity"));
    g.message(12, valueInfo("encoded", [T, d]));
    const model = new Message().int(1, 8).string(2, "velmora-bench")
                      .message(8, new Message().string(1, "").int(2, 17)).message(7, g);
    writeFileSync(graphFile, model.build());
}

let start = process.hrtime.bigint();
const session = await ort.InferenceSession.create(graphFile, {
    executionProviders: ["cpu"], intraOpNumThreads: threads, interOpNumThreads: 1,
    graphOptimizationLevel: "all", executionMode: "sequential"});
const loadSeconds = Number(process.hrtime.bigint() - start) / 1e9;
const mel = new Float32Array(melFrames * mels);
let state = 5;
for (let i = 0; i < mel.length; ++i) {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    mel[i] = (state / 2 ** 32 - 0.5) * 4;
}
const feeds = {mel: new ort.Tensor("float32", mel, [1, 1, melFrames, mels])};
// Two passes first: the runtime sizes its buffers in the first.
for (let i = 0; i < 2; ++i)
    await session.run(feeds);
const timedPass = async () => {
    const begin = process.hrtime.bigint();
    await session.run(feeds);
    return Number(process.hrtime.bigint() - begin) / 1e9;
};
if (paired) {
    console.log(JSON.stringify({frames: T, load_s: loadSeconds}));
    for await (const line of readline.createInterface({input: process.stdin})) {
        if (line.trim() === "")
            continue;
        console.log(JSON.stringify({seconds: await timedPass()}));
    }
    await session.release();
    process.exit(0);
}
const seconds = [];
for (let r = 0; r < repetitions; ++r) {
    start = process.hrtime.bigint();
    await session.run(feeds);
    seconds.push(Number(process.hrtime.bigint() - start) / 1e9);
}
console.log(JSON.stringify({frames: T, seconds, load_s: loadSeconds}));
await session.release();
