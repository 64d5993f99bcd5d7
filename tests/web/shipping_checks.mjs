// The page as it ships: kept for offline play by its service worker, replaced by a new build at
// the next visit, installable, served compressed, and drawing its 3D scene at a resolution the
// device sustains while the UI stays sharp. Each check is a function of the session (its page, its
// server, the site folder); `needs` says what an engine must offer for it:
//   serviceWorker - a service worker on http://127.0.0.1 (Chromium, Firefox; WebKit's driver
//                   session may have them off)
//   chromiumDevTools - a DevTools session: the installability check, CPU throttling
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { decodePng } from './png.mjs';
import { serveSite } from './site_server.mjs';

const repo = fileURLToPath(new URL('../..', import.meta.url));

function expect(condition, message) {
    if (!condition) throw new Error(message);
}

async function startPlaying(session, at) {
    await session.tap(at.x, at.y);
    return session.waitForEvent('play_started');
}

// The worker registers once the game is on screen; it controls the page once it has kept
// every file.
async function keptForOffline(session) {
    await session.page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
                                       { timeout: 60000 })
        .catch(() => { throw new Error('no service worker took the page over within a minute'); });
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

// The site made again from the same game files with the page's script changed: a new build.
function changedBuild(site) {
    const folder = mkdtempSync(join(tmpdir(), 'ringfence-new-build-'));
    cpSync(join(repo, 'web'), join(folder, 'web'), { recursive: true });
    appendFileSync(join(folder, 'web', 'page.js'), '// a later build\n');
    execFileSync('python3', [join(repo, 'tools/web/make_site.py'), '--game', join(dirname(site), 'page'),
                             '--web', join(folder, 'web'), '--out', join(folder, 'site')], { stdio: 'ignore' });
    const build = /data-build="([^"]+)"/.exec(readFileSync(join(folder, 'site', 'index.html'), 'utf8'))[1];
    return { site: join(folder, 'site'), build, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

// How many pixels of the text's own colour lie in a box of the page (CSS pixels).
async function textPixels(session, box, colour) {
    const png = await session.page.screenshot({ type: 'png', clip: box });
    const { width, height, channels, pixels } = decodePng(png);
    let count = 0;
    for (let i = 0; i < width * height; ++i) {
        const o = i * channels;
        if (Math.abs(pixels[o] - colour[0]) + Math.abs(pixels[o + 1] - colour[1]) + Math.abs(pixels[o + 2] - colour[2]) < 12) ++count;
    }
    return count;
}

export const shippingChecks = {
    // A second visit with the server gone loads and plays from what the worker kept.
    offline_second_visit: {
        needs: ['serviceWorker'],
        async run(session, { center }) {
            await keptForOffline(session);
            await session.server.close();
            const gone = await fetch(session.url).then(() => false, () => true);
            expect(gone, 'the server still answers after it was stopped');
            await session.load({ reload: true });
            const started = await startPlaying(session, center);
            expect(started.level === 1, `play_started for level ${started.level}, not 1`);
            await session.play(0.5);
        },
    },

    // A visit after a new build is served runs the new build's files, and its worker removes
    // the old build's.
    new_build_next_visit: {
        needs: ['serviceWorker'],
        async run(session, { center, site }) {
            await keptForOffline(session);
            const old = await session.page.evaluate(() => window.ringfenceBuild);
            expect((await cacheNames(session.page)).includes(old), `no cache named ${old} for the first build`);
            const next = changedBuild(site);
            try {
                const port = session.server.port;
                await session.server.close();
                session.server = await serveSite(next.site, { port });
                await session.load({ reload: true });
                const running = await session.page.evaluate(() => window.ringfenceBuild);
                expect(running === next.build, `the visit after the new build ran ${running}, not ${next.build}`);
                // The page's script is the file the change made anew.
                const loaded = await session.page.evaluate(
                    () => performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname));
                const script = /<script src="([^"]+)"/.exec(readFileSync(join(next.site, 'index.html'), 'utf8'))[1];
                expect(loaded.includes('/' + script), `the new build's ${script} was not loaded: ${loaded.join(', ')}`);
                await startPlaying(session, center);
                await session.page.waitForFunction(
                    (build) => caches.keys().then((names) => names.length === 1 && names[0] === build),
                    { timeout: 60000, polling: 250 }, next.build)
                    .catch(async () => {
                        throw new Error(`the caches are ${(await cacheNames(session.page)).join(', ')}, not ${next.build} alone`);
                    });
            } finally {
                next.remove();
            }
        },
    },

    // Chromium's own check that a phone may add the page to its home screen.
    installable: {
        needs: ['serviceWorker', 'chromiumDevTools'],
        async run(session) {
            await keptForOffline(session);
            const devtools = await session.page.target().createCDPSession();
            const manifest = await devtools.send('Page.getAppManifest');
            expect(manifest.errors.length === 0, `the manifest has errors: ${JSON.stringify(manifest.errors)}`);
            const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
            expect(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
        },
    },

    // The game's files arrive compressed, and nothing the page never reads is fetched.
    files_compressed: {
        needs: [],
        async run(session) {
            const entries = await session.page.evaluate(() => performance.getEntriesByType('resource').map(
                (e) => ({ name: new URL(e.name).pathname, encoded: e.encodedBodySize, decoded: e.decodedBodySize })));
            for (const kind of ['.wasm', '.data', '.js']) {
                const file = entries.find((e) => e.name.startsWith('/ringfence.') && e.name.endsWith(kind));
                expect(file, `no ringfence${kind} among ${entries.map((e) => e.name).join(', ')}`);
                expect(file.encoded > 0 && file.encoded < file.decoded * 0.9,
                       `${file.name} came as ${file.encoded} bytes for ${file.decoded}: not compressed`);
            }
            expect(!entries.some((e) => e.name.endsWith('.ttf')), 'the page fetched a font file');
        },
    },

    // ?stats=1 shows the frame's time and the scene's scale, of the canvas's device pixels.
    stats_shown: {
        needs: [],
        query: '?stats=1',
        async run(session) {
            const text = await session.page.waitForFunction(() => {
                const panel = document.getElementById('stats');
                return panel && !panel.hidden && panel.textContent.includes('scene') && panel.textContent;
            }, { timeout: 20000 }).then((handle) => handle.jsonValue());
            console.log(`stats: ${text.replace('\n', ' | ')}`);
            expect(/frame \d+\.\d ms \(\d+ a second\), game \d+\.\d ms/.test(text), `no frame time in "${text}"`);
            expect(/scene \d\.\d\d: \d+x\d+ of 1170x2532/.test(text), `no scene scale of the canvas in "${text}"`);
        },
    },

    // The page lowers the scene's resolution when frames come late (here the CPU is throttled
    // until they are on any machine), and keeps the canvas at the device's pixels. (That frames
    // with room raise it again is adaptive_scene_scale_test's: whether a page's frames have room
    // depends on the machine.)
    scene_scale_follows_frames: {
        needs: ['chromiumDevTools'],
        query: '?autopilot=1',
        async run(session) {
            const start = Number(await session.ask('scale'));
            expect(Math.abs(start - 720 / 1170) < 0.01, `the scene started at ${start}, not 720 pixels across`);
            const devtools = await session.page.target().createCDPSession();
            await devtools.send('Emulation.setCPUThrottlingRate', { rate: 20 });
            await session.page.waitForFunction((s) => Number(window.Module.ringfenceAsk('scale', '')) < s - 0.01,
                                               { timeout: 90000, polling: 1000 }, start)
                .catch(() => { throw new Error('late frames did not lower the scene\'s scale'); });
            await devtools.send('Emulation.setCPUThrottlingRate', { rate: 1 });
            console.log(`scene scale ${start.toFixed(2)}, ${Number(await session.ask('scale')).toFixed(2)} with late frames`);
            const canvas = await session.page.evaluate(() => [document.getElementById('canvas').width,
                                                              document.getElementById('canvas').height]);
            expect(canvas[0] === 1170 && canvas[1] === 2532, `the canvas is ${canvas.join('x')}, not the device's pixels`);
        },
    },

    // At half the scene's resolution the UI's text is as sharp as at full: as many pixels of the
    // title's own colour (blurred letters would have fewer).
    ui_sharp_at_low_scale: {
        needs: [],
        query: '?scale=1',
        async run(session, { phone }) {
            // "TAP TO PLAY": 900 × 160 of the 1080 × 2340 reference, 350 below the middle.
            const unit = phone.height / 2340;
            const box = { x: phone.width / 2 - 450 * unit, y: phone.height / 2 + 270 * unit, width: 900 * unit, height: 160 * unit };
            const yellow = [0xff, 0xe2, 0x7a];
            const sharp = await textPixels(session, box, yellow);
            session.url = session.url.replace('scale=1', 'scale=0.5');
            await session.load();
            await session.play(0.5);
            const stats = await session.page.evaluate(() => window.Module.ringfenceAsk('scale', ''));
            expect(Math.abs(Number(stats) - 0.5) < 1e-6, `the scene's scale is ${stats}, not 0.5`);
            const scaled = await textPixels(session, box, yellow);
            console.log(`title pixels: ${sharp} at full scale, ${scaled} at half`);
            expect(sharp > 2000, `only ${sharp} pixels of the title's colour: the box misses it`);
            expect(Math.abs(scaled - sharp) <= sharp * 0.02, `${scaled} title pixels at half scale, ${sharp} at full`);
        },
    },
};
