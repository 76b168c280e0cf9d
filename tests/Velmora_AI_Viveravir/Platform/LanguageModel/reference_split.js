// The split patterns of byte-level tokenizers run by the JavaScript regex
// engine. JavaScript has no inline (?i:...) group, so the contractions are
// spelled out case by case. Reads {"pattern": ..., "texts": [...]} on stdin
// and prints the pieces of each text.
let input = "";
process.stdin.on("data", (chunk) => (input += chunk));
process.stdin.on("end", () => {
  const { pattern, texts } = JSON.parse(input);
  const source = pattern.replace("(?i:'s|'t|'re|'ve|'m|'ll|'d)", "(?:'[sS]|'[tT]|'[rR][eE]|'[vV][eE]|'[mM]|'[lL][lL]|'[dD])");
  const regex = new RegExp(source, "gu");
  // Isolated splitting: matches and the text between them (there is none for these patterns).
  const pieces = texts.map((t) => {
    const out = [];
    let last = 0;
    for (const m of t.matchAll(regex)) {
      if (m.index > last) out.push(t.slice(last, m.index));
      out.push(m[0]);
      last = m.index + m[0].length;
    }
    if (last < t.length) out.push(t.slice(last));
    return out;
  });
  process.stdout.write(JSON.stringify(pieces));
});
