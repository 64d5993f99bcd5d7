// The built site served for the browser tests as ./run web serves it to a phone: tools/web/serve.py
// (precompressed files with their Content-Encoding, the cache headers), on 127.0.0.1 only, on a
// free port unless one is asked for (a later server on the same port is the same site to the
// browser: its service worker and its storage carry over).
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const serveScript = fileURLToPath(new URL('../../tools/web/serve.py', import.meta.url));

export function serveSite(root, { port = 0 } = {}) {
    const server = spawn(process.env.RINGFENCE_PYTHON || 'python3', [serveScript, '--port', String(port), '--quiet', root],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    const ended = new Promise((done) => server.once('exit', done));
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
