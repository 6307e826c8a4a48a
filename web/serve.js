// Serves a folder over HTTP on 127.0.0.1 with the MIME types the site needs (.wasm must be
// application/wasm for the browser to compile it while it downloads).
//   node web/serve.js FOLDER [PORT]      (PORT 0 picks a free one)
// Prints "serving FOLDER at http://127.0.0.1:PORT/" once it listens. The tests also start it
// from their own code through serve().
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
};

// Resolves to the running server; its address is server.url.
function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith('/'))
      name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || request.method !== 'GET') {
      response.writeHead(404).end();
      return;
    }
    fs.stat(file, (statError, stat) => {
      if (statError || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      // Asked again each time, answered "not modified" while the file stays the same.
      const modified = stat.mtime.toUTCString();
      const headers = { 'Cache-Control': 'no-cache', 'Last-Modified': modified };
      if (request.headers['if-modified-since'] === modified) {
        response.writeHead(304, headers).end();
        return;
      }
      fs.readFile(file, (error, body) => {
        if (error) {
          response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
          return;
        }
        headers['Content-Type'] = TYPES[path.extname(file)] || 'application/octet-stream';
        headers['Content-Length'] = body.length;
        response.writeHead(200, headers);
        response.end(body);
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(server);
    });
  });
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (folder === '--help') {
    console.log('usage: node serve.js FOLDER [PORT]\n' +
                '  serves the site in FOLDER on http://127.0.0.1:PORT/ (8080; 0 picks a free port)\n' +
                '  --help  show this text');
    process.exit(0);
  }
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`usage: node serve.js FOLDER [PORT]: ${folder || 'no folder'} has no index.html (run make web)`);
    process.exit(2);
  }
  serve(folder, Number(port || 8080)).then((server) => {
    console.log(`serving ${folder} at ${server.url} (Ctrl+C stops)`);
  }, (error) => {
    console.error(`cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
}
