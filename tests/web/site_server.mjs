// The built site served for the browser tests as ./run web serves it to a phone: tools/web/serve.py
// (precompressed files with their Content-Encoding, the cache headers), on 127.0.0.1 only, on a
// free port unless one is asked for (a later server on the same port is the same site to the
// browser: its service worker and its storage carry over).
// `firstScript` (JavaScript text), when given, is put at the top of index.html's head, so that it
// runs before the page's own scripts in every engine, also those whose driver cannot add a script
// to a page itself: the site is then served from a copy whose index.html (and its compressed
// forms) carry it.
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync } from 'node:zlib';

const serveScript = fileURLToPath(new URL('../../tools/web/serve.py', import.meta.url));

function withFirstScript(html, script) {
    const at = html.search(/<head[^>]*>/i);
    if (at < 0) throw new Error('index.html has no <head> to put the test\'s script in');
    const end = html.indexOf('>', at) + 1;
    // A "</script" inside the text would end the element early.
    const text = script.replace(/<\/script/gi, '<\\/script');
    return `${html.slice(0, end)}\n<script>${text}</script>${html.slice(end)}`;
}

// A copy of the site with the script in its page; the folder, to remove once served.
function siteWithFirstScript(root, script) {
    const folder = mkdtempSync(join(tmpdir(), 'ringfence-site-'));
    cpSync(root, folder, { recursive: true });
    const page = join(folder, 'index.html');
    const html = Buffer.from(withFirstScript(readFileSync(page, 'utf8'), script));
    writeFileSync(page, html);
    writeFileSync(page + '.gz', gzipSync(html, { level: 9 }));
    writeFileSync(page + '.br', brotliCompressSync(html));
    return folder;
}

export function serveSite(root, { port = 0, firstScript } = {}) {
    const copy = firstScript ? siteWithFirstScript(root, firstScript) : null;
    const removeCopy = () => { if (copy) rmSync(copy, { recursive: true, force: true }); };
    const server = spawn(process.env.RINGFENCE_PYTHON || 'python3',
                         [serveScript, '--port', String(port), '--quiet', copy || root],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    const ended = new Promise((done) => server.once('exit', () => {
        removeCopy();
        done();
    }));
    return new Promise((ready, fail) => {
        let said = '';
        server.stdout.on('data', (chunk) => {
            said += chunk;
            const found = / at (http:\/\/127\.0\.0\.1:(\d+)\/)/.exec(said);
            if (!found) return;
            ready({
                url: found[1],
                port: Number(found[2]),
                // Resolves once the server has stopped: the port then refuses connections.
                close: () => {
                    if (server.exitCode === null && server.signalCode === null) server.kill();
                    return ended;
                },
            });
        });
        server.once('exit', (code) => fail(new Error(`tools/web/serve.py ended (exit ${code}) before it listened`)));
    });
}
