// An X server of the test's own (Xvfb) for the engines that need a real window: Firefox has no
// WebGL headless, and WebKit's MiniBrowser is a GTK window. Xvfb picks a free display number itself
// (-displayfd), so several tests and checkouts on one machine never meet on a display.
import { spawn } from 'node:child_process';

// Runs `command` so that it ends when this process does, however that ends (a ctest timeout kills
// it outright): a shell starts it and kills it once the shell's standard input, a pipe from here,
// closes; the shell ends with the command. A browser in a window on the display ends with the
// display.
export function spawnGuarded(command, args, { env = process.env, stdio = ['ignore', 'pipe'] } = {}) {
    const script = 'exec 4<&0; "$@" & child=$!; { read _ <&4; kill $child 2>/dev/null; } & wait $child';
    const child = spawn('sh', ['-c', script, 'sh', command, ...args], { env, stdio: ['pipe', ...stdio] });
    child.stdin.on('error', () => {});
    return { process: child, stop: () => child.stdin.end() };
}

async function startOnce(screen, timeoutMs) {
    const guarded = spawnGuarded('Xvfb', ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp', '-noreset'],
                                 { stdio: ['ignore', 'pipe', 'pipe'] });
    const server = guarded.process;
    let stderr = '';
    server.stderr.on('data', (chunk) => { stderr += chunk; });
    try {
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
            server.on('exit', (code) => {
                clearTimeout(timer);
                reject(new Error(`Xvfb ended (exit ${code}) before it gave a display: ${stderr}`));
            });
        });
        return { display: `:${number}`, stop: guarded.stop };
    } catch (error) {
        guarded.stop();
        throw error;
    }
}

// `size` is the screen's [width, height] in pixels. Xvfb servers started at the same moment can
// race for one display's socket, and the loser may wait for good: it is stopped and started again.
export async function startDisplay({ size = [1400, 2800], timeoutMs = 30000, attempts = 3 } = {}) {
    const screen = `${size[0]}x${size[1]}x24`;
    for (let attempt = 1; ; ++attempt) {
        try {
            return await startOnce(screen, timeoutMs);
        } catch (error) {
            if (attempt === attempts) throw error;
        }
    }
}
