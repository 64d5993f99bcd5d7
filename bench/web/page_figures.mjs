// The page on a slow phone, in Debian's headless chromium at the phone's viewport (390 × 844 at a
// device scale factor of 3), served as ./run web serves it (tools/web/serve.py):
//   - first frame: navigation to the game's first frame with the CPU throttled 4× and the network
//     at Slow 4G (1.6 Mbit/s down, 750 kbit/s up, 150 ms), the browser's cache off; median of runs;
//   - the game's own work per frame (input, the frame, issuing the draws: what the page's wasm
//     spends, not the GPU's time) on level 5 with the bot playing, CPU throttled 4×;
//   - the frame rate the page holds on SwiftShader after its first 5 s of play (bot playing), and
//     the 3D scene's scale it chose.
//     node page_figures.mjs SITE_FOLDER [--plain-server]
// One figure per line on stdout: its name, value and unit, tab-separated. --plain-server serves with
// Python's plain file server instead (nothing compressed: how the page was served before).
// RINGFENCE_NODE_MODULES names the folder holding puppeteer-core (./run puts it in build-web/node).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const here = new URL('.', import.meta.url).pathname;
const modules = process.env.RINGFENCE_NODE_MODULES || resolve(here, '../../build-web/node/node_modules');
const puppeteer = createRequire(resolve(modules) + '/')('puppeteer-core');

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const slow4g = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const firstFrameRuns = 3;
const workSeconds = 10;
const settleSeconds = 5;
const rateSeconds = 10;

const [site, ...flags] = process.argv.slice(2);
if (!site) {
    console.error('usage: node page_figures.mjs SITE_FOLDER [--plain-server]');
    process.exit(2);
}
const plain = flags.includes('--plain-server');

function say(figure, value, unit) {
    console.log(`${figure}\t${value}\t${unit}`);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The site's server on a free port; resolves to its address once it listens.
function serve() {
    const args = plain
        ? ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site]
        : [resolve(here, '../../tools/web/serve.py'), '--port', '0', '--quiet', site];
    const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
    return new Promise((ready, fail) => {
        let said = '';
        server.stdout.on('data', (chunk) => {
            said += chunk;
            const port = /(?:127\.0\.0\.1:|port )(\d+)/.exec(said);
            if (port) ready({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
        });
        server.on('exit', (code) => fail(new Error(`the server ended (exit ${code}) before it listened`)));
    });
}

async function freshPage(browser, { cpu = 1, network = null } = {}) {
    const context = await browser.createBrowserContext();  // no cache, no worker of an earlier run
    const page = await context.newPage();
    await page.setViewport(phone);
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (network) await cdp.send('Network.emulateNetworkConditions', network);
    if (cpu !== 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    return { page, context, bytes: () => bytes };
}

const firstFrame = (page) => page.waitForFunction(() => window.ringfenceFirstFrameAt !== undefined,
                                                  { timeout: 180000, polling: 100 })
    .then(() => page.evaluate(() => window.ringfenceFirstFrameAt));
const ask = (page, name) => page.evaluate((n) => window.Module.ringfenceAsk(n, ''), name);

async function firstFrameOnASlowPhone(browser, url) {
    const times = [];
    let bytes = 0;
    for (let run = 0; run < firstFrameRuns; ++run) {
        const { page, context, bytes: sent } = await freshPage(browser, { cpu: 4, network: slow4g });
        await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 180000 });
        times.push(await firstFrame(page));
        bytes = sent();
        await context.close();
    }
    times.sort((a, b) => a - b);
    say('first frame, 4x CPU, Slow 4G', times[Math.floor(times.length / 2)] / 1000, 's');
    say('bytes to the first frame', bytes / 1000, 'kB');
}

async function workPerFrame(browser, url) {
    const { page, context } = await freshPage(browser, { cpu: 4 });
    await page.goto(url + '?autopilot=1&level=5', { waitUntil: 'domcontentloaded', timeout: 180000 });
    await firstFrame(page);
    await sleep(3000);  // the bot's tap, level 5 loading, its first frames
    await ask(page, 'frame_ms');  // starts the average afresh
    const seconds = [];
    for (let s = 0; s < workSeconds; ++s) {
        await sleep(1000);
        seconds.push(Number(await ask(page, 'frame_ms')));
    }
    const mean = seconds.reduce((a, b) => a + b, 0) / seconds.length;
    say('game work per frame, level 5, bot, 4x CPU', mean, 'ms');
    say('game work per frame, its slowest second', Math.max(...seconds), 'ms');
    await context.close();
}

async function heldFrameRate(browser, url) {
    const { page, context } = await freshPage(browser);
    await page.goto(url + '?autopilot=1', { waitUntil: 'domcontentloaded', timeout: 180000 });
    await firstFrame(page);
    await sleep(settleSeconds * 1000);
    const frames = await page.evaluate((seconds) => new Promise((done) => {
        let count = 0;
        const end = performance.now() + seconds * 1000;
        const tick = (now) => {
            if (now >= end) return done(count);
            ++count;
            requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
    }), rateSeconds);
    const rate = frames / rateSeconds;
    say('frame time after 5 s, SwiftShader 1170x2532', 1000 / rate, 'ms');
    say('frames a second after 5 s', rate, '/s');
    const scale = Number(await ask(page, 'scale'));
    if (Number.isFinite(scale) && scale > 0) say('3D scene scale chosen', scale, 'x');
    await context.close();
}

const server = await serve();
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.RINGFENCE_CHROMIUM || '/usr/bin/chromium',
                                         headless: true, args });
try {
    await firstFrameOnASlowPhone(browser, server.url);
    await workPerFrame(browser, server.url);
    await heldFrameRate(browser, server.url);
} catch (error) {
    console.error(`page_figures.mjs: ${error.message}`);
    process.exitCode = 1;
} finally {
    await browser.close();
    server.stop();
}
