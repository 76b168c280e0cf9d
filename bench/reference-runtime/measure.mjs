// Prefill and decode speed of the reference runtime on a model file, on the
// CPU only, run by bench_LanguageModelBench beside our own runtime.
// usage: node measure.mjs MODEL.gguf THREADS PROMPT_TOKENS DECODE_TOKENS REPETITIONS
// prints JSON: {"prefill": [tokens/s per repetition], "decode": [tokens/s per repetition],
//               "decoded": [tokens each decode really made]}
//
// The decode is greedy with no repeat penalty (ours has none either) and does
// not stop at an end-of-text token; it stops after DECODE_TOKENS or after
// kDecodeSeconds, whichever comes first, and its rate counts the tokens it
// made. Repetitions stop once kBudgetSeconds have gone by.
import {getLlama} from "node-llama-cpp";

const [modelPath, threadsText, promptText, decodeText, repetitionsText] = process.argv.slice(2);
const threads = Number(threadsText), promptTokens = Number(promptText), decodeTokens = Number(decodeText);
const repetitions = Number(repetitionsText);
const kDecodeSeconds = 30, kBudgetSeconds = 300;
const seconds = (since) => Number(process.hrtime.bigint() - since) / 1e9;

// The package's own prebuilt binary; never a build of its own here.
const llama = await getLlama({gpu: false, build: "never", logLevel: "error"});
const model = await llama.loadModel({modelPath, gpuLayers: 0});
const context = await model.createContext({
    contextSize: Math.max(1024, promptTokens + decodeTokens + 64), batchSize: 512, threads, sequences: 1});
const sequence = context.getSequence();
// The same token ids as our benchmark's prompt.
const vocabulary = 151936;
const prompt = Array.from({length: promptTokens}, (_, i) => (i * 7919 + 13) % vocabulary);

const result = {prefill: [], decode: [], decoded: []};
const begun = process.hrtime.bigint();
for (let r = 0; r < repetitions && (r === 0 || seconds(begun) < kBudgetSeconds); ++r) {
    await sequence.clearHistory();
    let start = process.hrtime.bigint();
    await sequence.evaluateWithoutGeneratingNewTokens(prompt);
    result.prefill.push(promptTokens / seconds(start));
    if (decodeTokens > 0) {
        let produced = 0;
        start = process.hrtime.bigint();
        const options = {temperature: 0, repeatPenalty: false, yieldEogToken: true};
        for await (const token of sequence.evaluate([1000], options)) {
            if (++produced >= decodeTokens || seconds(start) > kDecodeSeconds)
                break;
        }
        result.decode.push(produced / seconds(start));
        result.decoded.push(produced);
    }
}
console.log(JSON.stringify(result));
await context.dispose();
await model.dispose();
