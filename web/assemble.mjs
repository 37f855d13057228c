// Makes the one-file page: node assemble.mjs PAGE.html MODULE.js MODULE.wasm OUT.html SCRIPT.js...
// The template's markers /*MODULE*/, /*PAGE*/ and /*WASM*/ take the module's script, the page's
// scripts (in the order given, as one strict function's body: they share its names) and the
// WebAssembly as base64. Written through a temporary name: never half a page.
import { readFileSync, writeFileSync, renameSync } from 'node:fs';

const [template, moduleScript, wasm, out, ...pageScripts] = process.argv.slice(2);
if (!pageScripts.length) {
  console.error('usage: node assemble.mjs PAGE.html MODULE.js MODULE.wasm OUT.html SCRIPT.js...');
  process.exit(2);
}
// Inside <script>, "</script" would end the element early.
const inline = (text) => text.replaceAll('</script', '<\\/script');
const parts = {
  '/*MODULE*/': inline(readFileSync(moduleScript, 'utf8')),
  '/*PAGE*/': inline(`(() => {\n'use strict';\n${pageScripts.map((s) => readFileSync(s, 'utf8')).join('\n')}})();\n`),
  '/*WASM*/': readFileSync(wasm).toString('base64'),
};
let html = readFileSync(template, 'utf8');
for (const [marker, text] of Object.entries(parts)) {
  if (html.split(marker).length !== 2) {
    console.error(`assemble.mjs: ${template} must hold ${marker} once`);
    process.exit(1);
  }
  html = html.replace(marker, () => text);
}
writeFileSync(out + '.tmp', html);
renameSync(out + '.tmp', out);
