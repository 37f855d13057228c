// The page's screenshot file: palette indexes as a paletted PNG (8 bits a pixel, the 16
// colours), as the native programs write it, offered to the browser as a download.
// Depends on: the browser's CompressionStream (zlib's format, as PNG wants it).

const crcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}

// One chunk: length, type, data, the CRC of type and data.
function pngChunk(type, data) {
  const out = new Uint8Array(12 + data.length);
  const view = new DataView(out.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
  out.set(data, 8);
  view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
  return out;
}

// pixels: width x height indexes 0-15; palette: 16 colours as 0xRRGGBB.
async function pngBlob(pixels, width, height, palette) {
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  header.set([8, 3, 0, 0, 0], 8);  // 8 bits, paletted, deflate, no filter method, not interlaced
  const colours = new Uint8Array(3 * palette.length);
  palette.forEach((rgb, i) => colours.set([(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF], 3 * i));
  const rows = new Uint8Array((width + 1) * height);  // each row after its filter byte 0
  for (let y = 0; y < height; ++y) rows.set(pixels.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
  const deflated = new Uint8Array(
    await new Response(new Blob([rows]).stream().pipeThrough(new CompressionStream('deflate'))).arrayBuffer());
  const signature = new Uint8Array([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]);
  return new Blob([signature, pngChunk('IHDR', header), pngChunk('PLTE', colours), pngChunk('IDAT', deflated),
    pngChunk('IEND', new Uint8Array(0))], { type: 'image/png' });
}

function downloadPng(name, pixels, width, height, palette) {
  pngBlob(pixels, width, height, palette).then((blob) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    // The download has taken the file by then.
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }, (error) => say(`The screenshot ${name} failed: ${error}`));
}
