// The page as it ships: kept for offline play by its service worker, replaced by a new build at
// the next visit, installable, served compressed, and drawing its 3D scene at a resolution the
// device sustains while the UI stays sharp. Checks in page_test.mjs's form (`needs`, `open`,
// `run(session)`), made with its helpers.
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { phone } from './browser_session.mjs';
import { decodePng } from './png.mjs';

const repo = fileURLToPath(new URL('../..', import.meta.url));

// The worker registers once the game is on screen; it controls the page once it has kept
// every file.
function keptForOffline(session) {
    return session.waitFor(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null, [],
                           { timeoutMs: 60000, message: 'no service worker took the page over within a minute' });
}

const cacheNames = (session) => session.evaluate(() => caches.keys());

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
    const { width, channels, pixels } = decodePng(await session.screenshot());
    const scale = width / phone.width;
    let count = 0;
    for (let y = Math.round(box.y * scale); y < Math.round((box.y + box.height) * scale); ++y) {
        for (let x = Math.round(box.x * scale); x < Math.round((box.x + box.width) * scale); ++x) {
            const o = (y * width + x) * channels;
            if (Math.abs(pixels[o] - colour[0]) + Math.abs(pixels[o + 1] - colour[1]) + Math.abs(pixels[o + 2] - colour[2]) < 12) ++count;
        }
    }
    return count;
}

export function shippingChecks({ expect, startPlaying }) {
    return {
        // A second visit with the server gone loads and plays from what the worker kept.
        offline_second_visit: {
            needs: ['serviceWorker'],
            async run(session) {
                await keptForOffline(session);
                await session.server.close();
                const gone = await fetch(session.url).then(() => false, () => true);
                expect(gone, 'the server still answers after it was stopped');
                await session.load({ reload: true });
                const started = await startPlaying(session);
                expect(started.level === 1, `play_started for level ${started.level}, not 1`);
                await session.play(0.5);
            },
        },

        // A visit after a new build is served runs the new build's files, and its worker removes
        // the old build's.
        new_build_next_visit: {
            needs: ['serviceWorker'],
            async run(session) {
                await keptForOffline(session);
                const old = await session.evaluate(() => window.ringfenceBuild);
                expect((await cacheNames(session)).includes(old), `no cache named ${old} for the first build`);
                const next = changedBuild(session.site);
                try {
                    await session.serveInstead(next.site);
                    await session.load({ reload: true });
                    const running = await session.evaluate(() => window.ringfenceBuild);
                    expect(running === next.build, `the visit after the new build ran ${running}, not ${next.build}`);
                    // The page's script is the file the change made anew.
                    const loaded = await session.evaluate(
                        () => performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname));
                    const script = /<script src="([^"]+)"/.exec(readFileSync(join(next.site, 'index.html'), 'utf8'))[1];
                    expect(loaded.includes('/' + script), `the new build's ${script} was not loaded: ${loaded.join(', ')}`);
                    await startPlaying(session);
                    await session.waitFor(
                        (build) => caches.keys().then((names) => names.length === 1 && names[0] === build), [next.build],
                        { timeoutMs: 60000, message: 'the old build\'s cache was not removed' })
                        .catch(async (error) => {
                            throw new Error(`${error.message}: the caches are ${(await cacheNames(session)).join(', ')}`);
                        });
                } finally {
                    next.remove();
                }
            },
        },

        // Chromium's own check that a phone may add the page to its home screen.
        installable: {
            needs: ['serviceWorker', 'devtools'],
            async run(session) {
                await keptForOffline(session);
                const devtools = await session.devtools();
                const manifest = await devtools.send('Page.getAppManifest');
                expect(manifest.errors.length === 0, `the manifest has errors: ${JSON.stringify(manifest.errors)}`);
                const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
                expect(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
            },
        },

        // The game's files arrive compressed, and nothing the page never reads is fetched.
        files_compressed: {
            async run(session) {
                const entries = await session.evaluate(() => performance.getEntriesByType('resource').map(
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
            open: { query: '?trace=1&stats=1' },
            async run(session) {
                const shown = () => {
                    const panel = document.getElementById('stats');
                    return panel && !panel.hidden && panel.textContent.includes('scene') ? panel.textContent : '';
                };
                let text = '';
                for (const end = Date.now() + 20000; text === '' && Date.now() < end;) {
                    text = await session.evaluate(shown);
                    if (text === '') await new Promise((resolve) => setTimeout(resolve, 250));
                }
                expect(text !== '', 'no stats over the page');
                console.log(`stats: ${text.replace('\n', ' | ')}`);
                expect(/frame \d+\.\d ms \(\d+ a second\), game \d+\.\d ms/.test(text), `no frame time in "${text}"`);
                // Of the canvas's device pixels (WebKit's window may still be settling by a pixel
                // or two in height).
                const canvas = await session.evaluate(() => [window.Module.canvas.width, window.Module.canvas.height]);
                const scene = /scene (\d\.\d\d): (\d+)x\d+ of (\d+)x(\d+)/.exec(text);
                expect(scene, `no scene scale in "${text}"`);
                const [scale, sceneWidth, width, height] = scene.slice(1).map(Number);
                expect(width === canvas[0] && Math.abs(height - canvas[1]) <= 4,
                       `the scene is of ${width}x${height}, the canvas ${canvas.join('x')}`);
                expect(Math.abs(sceneWidth - width * scale) <= width * 0.005 + 1,
                       `a scene ${sceneWidth} wide is not ${scale} of ${width}`);
            },
        },

        // The page lowers the scene's resolution when frames come late (here the CPU is throttled
        // until they are on any machine), and keeps the canvas at the device's pixels. (That frames
        // with room raise it again is adaptive_scene_scale_test's: whether a page's frames have room
        // depends on the machine.)
        scene_scale_follows_frames: {
            needs: ['devtools'],
            open: { query: '?trace=1&autopilot=1' },
            async run(session) {
                const start = Number(await session.ask('scale'));
                expect(Math.abs(start - 720 / 1170) < 0.01, `the scene started at ${start}, not 720 pixels across`);
                const devtools = await session.devtools();
                await devtools.send('Emulation.setCPUThrottlingRate', { rate: 20 });
                await session.waitFor((s) => Number(window.Module.ringfenceAsk('scale', '')) < s - 0.01, [start],
                                      { timeoutMs: 90000, message: 'late frames did not lower the scene\'s scale' });
                await devtools.send('Emulation.setCPUThrottlingRate', { rate: 1 });
                console.log(`scene scale ${start.toFixed(2)}, ${Number(await session.ask('scale')).toFixed(2)} with late frames`);
                const canvas = await session.evaluate(() => [document.getElementById('canvas').width,
                                                             document.getElementById('canvas').height]);
                expect(canvas[0] === 1170 && canvas[1] === 2532, `the canvas is ${canvas.join('x')}, not the device's pixels`);
            },
        },

        // At half the scene's resolution the UI's text is as sharp as at full: as many pixels of the
        // title's own colour (blurred letters would have fewer).
        ui_sharp_at_low_scale: {
            open: { query: '?trace=1&scale=1' },
            async run(session) {
                // "TAP TO PLAY": 900 × 160 of the 1080 × 2340 reference, 350 below the middle.
                const unit = phone.height / 2340;
                const box = { x: phone.width / 2 - 450 * unit, y: phone.height / 2 + 270 * unit, width: 900 * unit, height: 160 * unit };
                const yellow = [0xff, 0xe2, 0x7a];
                await session.play(0.5);
                const sharp = await textPixels(session, box, yellow);
                session.url = session.url.replace('scale=1', 'scale=0.5');
                await session.load();
                await session.play(0.5);
                const scale = await session.ask('scale');
                expect(Math.abs(Number(scale) - 0.5) < 1e-6, `the scene's scale is ${scale}, not 0.5`);
                const scaled = await textPixels(session, box, yellow);
                console.log(`title pixels: ${sharp} at full scale, ${scaled} at half`);
                expect(sharp > 2000, `only ${sharp} pixels of the title's colour: the box misses it`);
                expect(Math.abs(scaled - sharp) <= sharp * 0.02, `${scaled} title pixels at half scale, ${sharp} at full`);
            },
        },
    };
}
