// An X server of the test's own (Xvfb) for the engines that need a real window: Firefox has no
// WebGL headless, and WebKit's MiniBrowser is a GTK window. Xvfb picks a free display number itself
// (-displayfd), so several tests and checkouts on one machine never meet on a display.
import { spawn } from 'node:child_process';

// `size` is the screen's [width, height] in pixels.
export async function startDisplay({ size = [1400, 2800], timeoutMs = 30000 } = {}) {
    const screen = `${size[0]}x${size[1]}x24`;
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp', '-noreset'],
                         { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let stderr = '';
    server.stderr.on('data', (chunk) => { stderr += chunk; });
    const number = await new Promise((resolve, reject) => {
        let text = '';
        const timer = setTimeout(() => reject(new Error(`Xvfb gave no display within ${timeoutMs} ms: ${stderr}`)),
                                 timeoutMs);
        server.stdio[3].on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n')) {
                clearTimeout(timer);
                resolve(text.trim());
            }
        });
        server.on('error', (error) => {
            clearTimeout(timer);
            reject(new Error(`Xvfb did not start: ${error.message}`));
        });
        server.on('exit', (code) => {
            clearTimeout(timer);
            reject(new Error(`Xvfb ended (exit ${code}) before it gave a display: ${stderr}`));
        });
    });
    return {
        display: `:${number}`,
        stop: () => {
            if (server.exitCode === null) server.kill('SIGTERM');
        },
    };
}
