#!/usr/bin/env node
// Serves the web build's folder as a static host would: the right content types, gzip for
// a browser that takes it, revalidation (ETag) so a new build shows at once. Used by `./play --web` and the tests.
//
//   node scripts/web-serve.mjs [--host ADDRESS] [--port N] [FOLDER]   (127.0.0.1, 8080, build/web/site)
import { createServer } from 'node:http';
import { readFile, readdir, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.css': 'text/css; charset=utf-8',
};
// What a static host compresses (everything but what is compressed already).
const compressed = new Set(['.png']);

// Reads and compresses a file once for as long as it stays the same.
async function load(cache, file, info) {
  let entry = cache.get(file);
  if (!entry || entry.mtime !== info.mtimeMs) {
    const body = await readFile(file);
    entry = { mtime: info.mtimeMs, body, gzip: compressed.has(extname(file)) ? null : gzipSync(body, { level: 9 }) };
    cache.set(file, entry);
  }
  return entry;
}

// Starts serving `folder`; resolves to the server and its address once it listens, with the
// folder's files compressed ahead, as a static host keeps them. The server's `bytesSent`
// counts the bodies it sent, as sent (compressed or not).
export async function serve(folder, { host = '127.0.0.1', port = 0 } = {}) {
  const root = resolve(folder);
  const cache = new Map(); // path -> {mtime, body, gzip}
  let bytesSent = 0;
  for (const name of await readdir(root)) {
    const file = join(root, name);
    const info = await stat(file);
    if (info.isFile()) await load(cache, file, info);
  }
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      const info = await stat(file);
      const entry = await load(cache, file, info);
      // Kept by the browser, asked again each time (a new build shows at once), answered 304 when unchanged.
      const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
      if (request.headers['if-none-match'] === etag) {
        response.writeHead(304, { ETag: etag, 'Cache-Control': 'no-cache' });
        response.end();
        return;
      }
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: etag };
      const gzip = entry.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      if (gzip) headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
      response.writeHead(200, headers);
      const body = request.method === 'HEAD' ? undefined : gzip ? entry.gzip : entry.body;
      bytesSent += body ? body.length : 0;
      response.end(body);
    } catch (error) {
      response.writeHead(error.code === 'ENOENT' || error.code === 'EISDIR' ? 404 : 500, { 'Content-Type': 'text/plain' });
      response.end(error.code === 'ENOENT' || error.code === 'EISDIR' ? 'not found\n' : 'error\n');
    }
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => {
      const { port: bound } = server.address();
      Object.defineProperty(server, 'bytesSent', { get: () => bytesSent });
      done({ server, address: `http://${host.includes(':') ? `[${host}]` : host}:${bound}/` });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const options = { host: '127.0.0.1', port: 8080 };
  let folder = 'build/web/site';
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--host' && i + 1 < args.length) options.host = args[++i];
    else if (args[i] === '--port' && i + 1 < args.length) options.port = Number(args[++i]);
    else if (!args[i].startsWith('--')) folder = args[i];
    else { console.error(`web-serve: unknown option ${args[i]}`); process.exit(2); }
  }
  serve(folder, options).catch((error) => {
    if (error.code !== 'EADDRINUSE') throw error;
    console.error(`web-serve: port ${options.port} is taken; another one is used`);
    return serve(folder, { ...options, port: 0 });
  }).then(({ address }) => console.log(`Glyphica is served at ${address} (Ctrl-C ends it)`));
}
