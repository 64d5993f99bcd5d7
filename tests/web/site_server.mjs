// A static server for the built site on 127.0.0.1 only, on a free port, for the browser tests.
// `firstScript` (JavaScript text), when given, is put at the top of index.html's head, so that it
// runs before the page's own scripts in every engine, also those whose driver cannot add a script
// to a page itself.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.svg': 'image/svg+xml',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
};

function withFirstScript(html, script) {
    const at = html.search(/<head[^>]*>/i);
    if (at < 0) throw new Error('index.html has no <head> to put the test\'s script in');
    const end = html.indexOf('>', at) + 1;
    // A "</script" inside the text would end the element early.
    const text = script.replace(/<\/script/gi, '<\\/script');
    return `${html.slice(0, end)}\n<script>${text}</script>${html.slice(end)}`;
}

export async function serveSite(root, { firstScript } = {}) {
    const base = normalize(root);
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
        if (file !== base && !file.startsWith(base + sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            let body = await readFile(file);
            if (firstScript && file === join(base, 'index.html')) body = withFirstScript(body.toString('utf8'), firstScript);
            response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                                      'Cache-Control': 'no-store' });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    // Closing also drops the connections the browser keeps open, so a closed server serves nothing.
    return { url: `http://127.0.0.1:${server.address().port}/`, close: () => { server.close(); server.closeAllConnections(); } };
}
