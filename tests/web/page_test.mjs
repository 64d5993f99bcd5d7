// The browser build's page checks, each written once and run in every engine that can express it:
//   node page_test.mjs SITE_FOLDER ENGINE CHECK   one check in one engine: exit 0 when it holds,
//                                                 1 with the reason otherwise
//   node page_test.mjs --list                     "ENGINE CHECK" lines, one a test (for CMake)
//   node page_test.mjs --table                    the README's table of engines and checks
// ENGINE: chromium | firefox | webkit (browser_session.mjs). A check names the engine powers it
// needs (`needs`) and the session options it opens with (`open`); the page as it ships (offline,
// a new build, installable, compressed, its stats and scene scale) is shipping_checks.mjs's.
// RINGFENCE_WEB_SCREENSHOT=FILE keeps the screenshot check's picture, at half the device's pixels
// (docs/screenshots/).
import { writeFile } from 'node:fs/promises';
import { BrowserSession, engines, phone } from './browser_session.mjs';
import { decodePng, encodePng, halve } from './png.mjs';
import { shippingChecks } from './shipping_checks.mjs';

const center = { x: phone.width / 2, y: phone.height / 2 };  // the click-to-play panel's button
// The pause panel's Resume button: 140 of the canvas's 2340 reference units below the middle.
const resume = { x: center.x, y: center.y + (phone.height * 140) / 2340 };
// The level label's margin from the top of the screen on the desktop, which has no insets, in the
// canvas's reference units (1080 wide).
const desktopLabelMargin = 30;

function expect(condition, message) {
    if (!condition) throw new Error(message);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function startPlaying(session) {
    await session.tap(center.x, center.y);
    return session.waitForEvent('play_started');
}

const numbers = (text) => text.split(' ').map(Number);

function position(text) {
    const [x, y, z] = numbers(text);
    return { x, y, z };
}

async function joystick(session) {
    const text = await session.ask('joystick', 'Player');
    expect(text !== '', 'the page has no joystick named Player');
    const [held, x, y, centreX, centreY] = numbers(text);
    return { held: held === 1, x, y, centreX, centreY };
}

const describeStick = (j) => `${j.held ? 'held' : 'let go'} at (${j.x.toFixed(2)}, ${j.y.toFixed(2)}), centre (${j.centreX.toFixed(0)}, ${j.centreY.toFixed(0)})`;

// Starts play and holds a finger dragged up the screen: the farmer walks forward. The joystick then.
async function steerForward(session) {
    await startPlaying(session);
    await session.press(center.x, 600);
    await session.moveTo(center.x, 520);
    await session.play(0.3);
    const steering = await joystick(session);
    expect(steering.held && steering.y > 0.5, `a finger's drag up: ${describeStick(steering)}`);
    return steering;
}

// A phone's browser starts a page's audio suspended and lets it start only once the player has
// made a gesture that counts: a tap as it ends, a mouse press, a key (not a touchstart). Headless
// chromium lets it run at once whatever its autoplay switch says, and a page driven by DevTools
// counts as touched from the start, so the page gets a phone's rule here.
function phonesAudioPolicy() {
    const Real = window.AudioContext;
    if (!Real) return;
    let gesture = false;
    for (const type of ['touchend', 'mousedown', 'keydown']) {
        window.addEventListener(type, () => { gesture = true; }, { capture: true });
    }
    window.AudioContext = class extends Real {
        constructor(...args) {
            super(...args);
            super.suspend();
        }

        resume() {
            // Refused before any such gesture, as a phone does: the promise waits for good.
            return gesture ? super.resume() : new Promise(() => {});
        }
    };
}

// Notes whether the browser may still act on each touch event once the page has seen it (a
// listener on the window hears an event after the document's).
function recordTouchDefaults() {
    window.ringfenceTouchDefaults = [];
    for (const type of ['touchstart', 'touchmove', 'touchend']) {
        window.addEventListener(type, (e) => {
            window.ringfenceTouchDefaults.push({ type, cancelable: e.cancelable, prevented: e.defaultPrevented });
        });
    }
}

// A phone's notch and home indicator (CSS pixels), which these engines on a desktop have none
// of: the page's probe of the CSS safe-area insets reads these instead.
const insets = { top: 47, bottom: 34 };
const phonesSafeArea = `() => document.addEventListener('DOMContentLoaded', () => {
    const style = document.createElement('style');
    style.textContent = '#safe-area-probe { padding-top: ${insets.top}px !important; padding-bottom: ${insets.bottom}px !important; }';
    document.head.appendChild(style);
})`;

// Puts `records` (key: the text of a file) into the page's store as the browser keeps it between
// visits, in a database of `version`, replacing whatever was there. Run in a page of the site's
// origin with no game in it (the game would hold the database open).
async function writeStore({ version, records }) {
    await new Promise((resolve, reject) => {
        const removal = indexedDB.deleteDatabase('/data');
        removal.onsuccess = resolve;
        removal.onerror = () => reject(removal.error);
    });
    const db = await new Promise((resolve, reject) => {
        const request = indexedDB.open('/data', version);
        request.onupgradeneeded = () => {
            request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
    await new Promise((resolve, reject) => {
        const transaction = db.transaction(['FILE_DATA'], 'readwrite');
        const files = transaction.objectStore('FILE_DATA');
        for (const [key, text] of Object.entries(records)) {
            files.put({ timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(text) }, key);
        }
        transaction.oncomplete = resolve;
        transaction.onerror = () => reject(transaction.error);
    });
    db.close();
}

// The keys of the page's store, as the page would open it.
function storedKeys() {
    return new Promise((resolve, reject) => {
        const request = indexedDB.open('/data');
        request.onsuccess = () => {
            const db = request.result;
            const keys = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').getAllKeys();
            keys.onsuccess = () => {
                db.close();
                resolve(keys.result);
            };
            keys.onerror = () => reject(keys.error);
        };
        request.onerror = () => reject(request.error);
    });
}

const keptPrefs = JSON.stringify({ version: 1, entries: { fishCapacity: { int: 7 } } });

const readPrefs = () => JSON.parse(window.Module.FS.readFile('/data/prefs.json', { encoding: 'utf8' })).entries;

// Sets the store up from a page with no game in it, then loads the game: its first frame, or why
// the page stopped.
async function loadOver(session, store) {
    await session.storageSettled();
    await session.navigate(session.server.url + 'sw.js');  // the site's origin, no game
    await session.evaluate(writeStore, store);
    await session.navigate(session.url);
    await session.waitFor(
        () => window.ringfenceFirstFrameAt !== undefined || !document.getElementById('message').hidden, [],
        { message: 'the game showed neither a first frame nor a message' });
    const stopped = await session.evaluate(() => {
        const element = document.getElementById('message');
        return element.hidden ? '' : element.textContent;
    });
    expect(stopped === '', `the page says "${stopped}"`);
}

async function savedEntries(session) {
    await startPlaying(session);  // playing saves the game's state
    await session.storageSettled();
    return session.evaluate(readPrefs);
}

const checks = {
    // No error from navigation to a couple of seconds of the click-to-play panel.
    loads: {
        async run(session) {
            await session.play(1);
            const events = await session.trace();
            expect(events.some((e) => e.type === 'panel_shown' && e.object === 'PanelClickToPlay'),
                   'the click-to-play panel was not shown');
            console.log(`first frame ${session.firstFrameMs.toFixed(0)} ms after navigation`);
        },
    },

    tap_starts_play: {
        async run(session) {
            const started = await startPlaying(session);
            expect(started.level === 1, `play_started for level ${started.level}, not 1`);
        },
    },

    // A drag on the screen is the joystick: the farmer walks the way it points (up the screen is
    // forward, +z).
    drag_walks: {
        async run(session) {
            await startPlaying(session);
            await session.play(0.5);
            const before = position(await session.ask('position', '/Player'));
            await session.drag({ x: center.x, y: 600 }, { x: center.x, y: 480 }, 1.0);
            const after = position(await session.ask('position', '/Player'));
            const dz = after.z - before.z;
            console.log(`the farmer walked ${dz.toFixed(2)} forward, ${(after.x - before.x).toFixed(2)} sideways`);
            expect(dz > 1.0, `the farmer moved ${dz.toFixed(3)} forward after a one-second drag up`);
        },
    },

    // A hidden tab holds game time; the pause panel's button lets it go on.
    hidden_pauses: {
        async run(session) {
            await startPlaying(session);
            await session.play(0.3);
            await session.setHidden(true);
            await session.waitFor(() => window.Module.ringfenceAsk('paused', '') === '1', [],
                                  { message: 'the game did not pause when its tab was hidden' });
            const held = await session.gameTime();
            await sleep(1500);
            const later = await session.gameTime();
            expect(later - held < 1e-9, `game time went on by ${later - held} s in a hidden tab`);
            await session.setHidden(false);
            await sleep(500);
            expect(await session.ask('paused') === '1', 'the game went on by itself when the tab came back');
            await session.tap(resume.x, resume.y);
            await session.waitFor(() => window.Module.ringfenceAsk('paused', '') === '0', [],
                                  { message: 'the pause panel\'s Resume did not let the game go on' });
            await session.play(0.3);
        },
    },

    // A phone has no Esc: the pause button, shown during play inside the safe area, pauses; the
    // pause panel's Resume goes on.
    pause_button: {
        open: { beforePage: phonesSafeArea },
        async run(session) {
            await startPlaying(session);
            const button = await session.uiRect('/Canvas/PauseButton');
            expect(button !== null, 'the page has no /Canvas/PauseButton');
            expect(await session.ask('shown', '/Canvas/PauseButton') === '1', 'no pause button during play');
            expect(button.top >= insets.top && button.bottom <= phone.height - insets.bottom,
                   `the pause button (${JSON.stringify(button)}) is not inside the safe area`);
            await session.tap((button.left + button.right) / 2, (button.top + button.bottom) / 2);
            await session.waitFor(() => window.Module.ringfenceAsk('paused', '') === '1', [],
                                  { message: 'a tap on the pause button did not pause' });
            expect(await session.ask('shown', '/Canvas/PanelPaused') === '1', 'paused without the pause panel');
            await session.tap(resume.x, resume.y);
            await session.waitFor(() => window.Module.ringfenceAsk('paused', '') === '0', [],
                                  { message: 'the pause panel\'s Resume did not let the game go on' });
        },
    },

    // Walking off the side: the failed panel says so, and neither the pause button nor a hidden
    // tab opens the pause over it.
    failed_cause: {
        open: { beforePage: phonesSafeArea },
        async run(session) {
            await startPlaying(session);
            await session.drag({ x: center.x, y: 600 }, { x: center.x + 120, y: 600 }, 3.0);
            const failed = await session.waitForEvent('level_failed');
            expect(failed.cause === 'fall', `the level failed by "${failed.cause}", not a fall`);
            await session.waitFor(
                () => window.Module.ringfenceAsk('text', '/Canvas/PanelFailed/Cause') !== '' &&
                      window.Module.ringfenceAsk('shown', '/Canvas/PanelFailed') === '1', [],
                { message: 'no failed panel with a cause' });
            const said = await session.ask('text', '/Canvas/PanelFailed/Cause');
            expect(said === 'FELL OFF!', `the failed panel says "${said}"`);
            expect(await session.ask('shown', '/Canvas/PanelFailed/Picture/Fall') === '1', 'no picture of the fall');
            expect(await session.ask('shown', '/Canvas/PauseButton') === '0', 'the pause button shows over the failed panel');
            await session.setHidden(true);
            await sleep(500);
            await session.setHidden(false);
            expect(await session.ask('paused') === '0', 'the pause opened over the failed panel');
        },
    },

    // What a previous visit stored is what the game reads after a reload, and keeps. (Every launch
    // starts at level 1 with no money and the switches on, so the check uses what a launch keeps.)
    reload_keeps_prefs: {
        async run(session) {
            await startPlaying(session);
            await session.storageSettled();
            await session.evaluate(() => {
                const FS = window.Module.FS;
                const stored = JSON.parse(FS.readFile('/data/prefs.json', { encoding: 'utf8' }));
                stored.entries.fishCapacity = { int: 5 };
                stored.entries.speed = { int: 2 };
                FS.writeFile('/data/prefs.json', JSON.stringify(stored));
            });
            await session.storageSettled();
            await session.load({ reload: true });
            await startPlaying(session);  // playing saves the game's state again
            await session.play(0.5);
            await session.storageSettled();
            const entries = await session.evaluate(
                () => JSON.parse(window.Module.FS.readFile('/data/prefs.json', { encoding: 'utf8' })).entries);
            expect(entries.speed && entries.speed.int === 2,
                   `speed after the reload: ${JSON.stringify(entries.speed)}, not 2`);
            expect(entries.fishCapacity && entries.fishCapacity.int === 5,
                   `fishCapacity after the reload: ${JSON.stringify(entries.fishCapacity)}, not 5`);
        },
    },

    // A corrupt store (a visit cut short by a bug, a hand edit) starts the game on defaults with a
    // warning, and the file is kept aside beside the new one, as on the desktop.
    corrupt_prefs_kept_aside: {
        async run(session) {
            await session.storageSettled();
            await session.evaluate(() => window.Module.FS.writeFile('/data/prefs.json', '{"entries": {"money": '));
            await session.storageSettled();
            await session.load({ reload: true });
            await startPlaying(session);
            await session.storageSettled();
            const files = await session.evaluate(() => window.Module.FS.readdir('/data'));
            expect(files.some((name) => name.startsWith('prefs.json.corrupt-')),
                   `the corrupt file was not kept aside: /data holds ${files.join(', ')}`);
            expect(files.includes('prefs.json'), 'no new preference file after the corrupt one');
            const warnings = await session.warnings();
            expect(warnings.some((text) => text.includes('corrupt')),
                   `no warning about the corrupt file; warnings: ${warnings.join(' | ')}`);
        },
    },

    // Only records under /data come back into the page's files: one keyed over the packed scene
    // (directly or through "..") is left out, and gone from the store after the next copy.
    store_keeps_to_data: {
        async run(session) {
            const garbage = '{"not": "a scene"';
            await loadOver(session, { version: 21, records: {
                '/data/prefs.json': keptPrefs,
                '/assets/scenes/game.json': garbage,
                '/data/../assets/scenes/game.json': garbage,
            } });
            const entries = await savedEntries(session);
            expect(entries.fishCapacity && entries.fishCapacity.int === 7,
                   `fishCapacity after the visit: ${JSON.stringify(entries.fishCapacity)}, not 7`);
            const keys = await session.evaluate(storedKeys);
            expect(keys.every((key) => key.startsWith('/data/') && !key.includes('..')),
                   `the store still holds ${keys.join(', ')}`);
            const warnings = await session.warnings();
            expect(warnings.filter((text) => text.includes('outside /data')).length === 1,
                   `warnings: ${warnings.join(' | ')}`);
        },
    },

    // A store a newer build left at a newer database version is read and written as it is, and
    // the page says so once (not at every visit, nor at every copy).
    newer_store_version: {
        async run(session) {
            await loadOver(session, { version: 22, records: { '/data/prefs.json': keptPrefs } });
            const entries = await savedEntries(session);
            expect(entries.fishCapacity && entries.fishCapacity.int === 7,
                   `fishCapacity after the visit: ${JSON.stringify(entries.fishCapacity)}, not 7`);
            await session.load({ reload: true });
            await session.storageSettled();
            const again = await session.evaluate(readPrefs);
            expect(again.gamesPlayed !== undefined, `the saved file did not come back: ${JSON.stringify(again)}`);
            const warnings = await session.warnings();
            const said = warnings.filter((text) => text.includes('newer version'));
            expect(said.length === 1, `said ${said.length} times: ${warnings.join(' | ')}`);
            expect(!warnings.some((text) => text.includes('did not keep') || text.includes('could not read')),
                   `warnings: ${warnings.join(' | ')}`);
        },
    },

    // Browsers let a page sound only after a gesture: the game's audio waits for the first tap,
    // then plays; a hidden tab is silent and sounds again when it comes back.
    sound_after_first_tap: {
        needs: ['soundOutput'],
        open: { beforePage: phonesAudioPolicy },
        async run(session) {
            const state = () => session.evaluate(
                () => (window.Module.SDL2 && window.Module.SDL2.audioContext ? window.Module.SDL2.audioContext.state : 'none'));
            const becomes = (wanted, why) => session.waitFor(
                (w) => window.Module.SDL2 && window.Module.SDL2.audioContext && window.Module.SDL2.audioContext.state === w,
                [wanted]).catch(async () => { throw new Error(`${why}: the audio is ${await state()}`); });
            // The page makes its audio context once its first frames are shown.
            await session.waitFor(() => Boolean(window.Module.SDL2 && window.Module.SDL2.audioContext), [],
                                  { timeoutMs: 20000, message: 'the page made no audio context' });
            expect(await state() === 'suspended', `before any tap the audio is ${await state()}, not suspended`);
            await startPlaying(session);
            await becomes('running', 'after the first tap');
            await session.waitForEvent('sound');
            await session.setHidden(true);
            await becomes('suspended', 'in a hidden tab');
            await session.setHidden(false);
            await becomes('running', 'back in view');
        },
    },

    // The canvas shows the scene at the device's pixels: many colours, none covering nearly all of it.
    screenshot: {
        async run(session) {
            await startPlaying(session);
            await session.play(1.0);
            const png = await session.screenshot();
            const picture = decodePng(png);
            const { width, height, channels, pixels } = picture;
            if (process.env.RINGFENCE_WEB_SCREENSHOT) {
                // Half the device's pixels are plenty for the README.
                await writeFile(process.env.RINGFENCE_WEB_SCREENSHOT, encodePng(halve(picture)));
            }
            const counts = new Map();
            for (let i = 0; i < width * height; ++i) {
                const o = i * channels;
                const key = ((pixels[o] >> 4) << 8) | ((pixels[o + 1] >> 4) << 4) | (pixels[o + 2] >> 4);
                counts.set(key, (counts.get(key) || 0) + 1);
            }
            const largest = Math.max(...counts.values()) / (width * height);
            const grass = [...counts.keys()].some((k) => (k >> 4 & 15) > (k >> 8) + 4 && (k >> 4 & 15) > (k & 15) + 4);
            console.log(`${width}x${height}: ${counts.size} colours, the commonest covers ${(largest * 100).toFixed(1)} %`);
            const wide = phone.width * phone.deviceScaleFactor;
            expect(width === wide && height === phone.height * phone.deviceScaleFactor,
                   `a ${width} x ${height} picture, not ${wide} x ${phone.height * phone.deviceScaleFactor}`);
            expect(counts.size >= 24, `only ${counts.size} colours on the canvas`);
            expect(largest < 0.9, `one colour covers ${(largest * 100).toFixed(1)} % of the canvas`);
            expect(grass, 'no grass green on the canvas');
        },
    },

    // Without WebGL 2 the page says so plainly instead of a blank canvas.
    no_webgl2: {
        open: { webgl2: false, waitForGame: false },
        async run(session) {
            const text = await session.evaluate(() => {
                const element = document.getElementById('message');
                return element.hidden ? '' : element.textContent;
            });
            expect(text.includes('WebGL 2'), `the page shows "${text}" without WebGL 2`);
            console.log(`the page says "${text}"`);
        },
    },

    // A second finger while the first steers changes nothing: the joystick stays where the first
    // landed and follows only it, through the second's moves and its lifting.
    second_finger_keeps_joystick: {
        needs: ['multiTouch'],
        async run(session) {
            const steering = await steerForward(session);
            const before = position(await session.ask('position', '/Player'));

            const second = await session.finger(320, 250);
            await session.play(0.2);
            await second.move(80, 700);
            await session.play(0.3);
            const during = await joystick(session);
            expect(during.held, `the second finger dropped the joystick: ${describeStick(during)}`);
            expect(during.centreX === steering.centreX && during.centreY === steering.centreY &&
                   Math.abs(during.x - steering.x) < 1e-3 && Math.abs(during.y - steering.y) < 1e-3,
                   `the second finger moved the joystick from ${describeStick(steering)} to ${describeStick(during)}`);
            await second.lift();
            await session.play(0.2);
            const after = await joystick(session);
            expect(after.held && Math.abs(after.y - steering.y) < 1e-3,
                   `lifting the second finger changed the joystick: ${describeStick(after)}`);
            const walked = position(await session.ask('position', '/Player'));
            expect(walked.z - before.z > 0.3 && Math.abs(walked.x - before.x) < 0.2,
                   `with the second finger down the farmer went ${(walked.z - before.z).toFixed(2)} forward and ` +
                   `${(walked.x - before.x).toFixed(2)} sideways`);

            await session.moveTo(center.x + 80, 600);  // the first finger still steers
            await session.play(0.2);
            const turned = await joystick(session);
            expect(turned.held && turned.x > 0.5, `the first finger's move right after the second lifted: ${describeStick(turned)}`);
            await session.release();
            await session.play(0.2);
            const released = await joystick(session);
            expect(!released.held, `the joystick is still held after the first finger lifted: ${describeStick(released)}`);
        },
    },

    // A touchcancel (a call, a system gesture taking the screen) lets go of the joystick: the
    // farmer stops, and the next touch steers afresh.
    touch_cancel_lifts_joystick: {
        needs: ['touchCancel'],
        async run(session) {
            await steerForward(session);
            await session.cancelTouches();
            await session.play(0.3);
            const cancelled = await joystick(session);
            expect(!cancelled.held, `the joystick is still held after a touchcancel: ${describeStick(cancelled)}`);
            const stopped = position(await session.ask('position', '/Player'));
            await session.play(0.5);
            const later = position(await session.ask('position', '/Player'));
            const moved = Math.hypot(later.x - stopped.x, later.z - stopped.z);
            expect(moved < 0.05, `the farmer went on ${moved.toFixed(3)} after the touchcancel`);
            await session.press(center.x, 600);
            await session.moveTo(center.x - 80, 600);
            await session.play(0.3);
            const again = await joystick(session);
            expect(again.held && again.x < -0.5, `a new touch after the cancel: ${describeStick(again)}`);
            await session.release();
        },
    },

    // Every touch is the game's: no double-tap zoom, no long-press menu or callout, no text
    // selection, no pull-to-refresh, anywhere on the page (the canvas, the loading screen, the
    // message), in every engine's own terms.
    no_browser_gestures: {
        open: { beforePage: recordTouchDefaults },
        async run(session) {
            // The message's text stands in for any text the page shows.
            await session.evaluate(() => {
                window.ringfenceSamePage = true;
                const message = document.getElementById('message');
                message.textContent = 'Some words of the page to select';
                message.hidden = false;
            });
            const page = await session.evaluate(() => {
                const style = (element) => getComputedStyle(element);
                // An element's own 'auto' takes its parent's, in engines that compute it as 'auto'.
                const selection = (element) => {
                    for (let e = element; e; e = e.parentElement) {
                        const value = style(e).userSelect || style(e).webkitUserSelect;
                        if (value && value !== 'auto') return value;
                    }
                    return 'auto';
                };
                const viewport = document.querySelector('meta[name=viewport]').content.replace(/\s/g, '');
                const elements = [document.documentElement, document.body, ...document.body.querySelectorAll('*')];
                const menuPrevented = elements.map((element) => !element.dispatchEvent(
                    new MouseEvent('contextmenu', { bubbles: true, cancelable: true })));
                return {
                    viewport,
                    touchAction: [document.documentElement, document.body, document.getElementById('canvas')]
                        .map((element) => style(element).touchAction),
                    touchActionKnown: CSS.supports('touch-action', 'none'),
                    overscroll: [document.documentElement, document.body].map((element) => style(element).overscrollBehaviorY),
                    overscrollKnown: CSS.supports('overscroll-behavior', 'none'),
                    scrollable: document.documentElement.scrollHeight > window.innerHeight ||
                        document.documentElement.scrollWidth > window.innerWidth,
                    selectable: elements.filter((element) => selection(element) !== 'none')
                        .map((element) => element.id || element.tagName),
                    calloutKnown: CSS.supports('-webkit-touch-callout', 'none'),
                    callout: elements.filter((element) => style(element).webkitTouchCallout !== undefined &&
                                                          style(element).webkitTouchCallout !== 'none')
                        .map((element) => element.id || element.tagName),
                    menuAllowed: elements.filter((element, i) => !menuPrevented[i]).map((element) => element.id || element.tagName),
                };
            });
            // Zoom: the page asks for none, and the browser's own touch handling is off (double-tap
            // zoom needs it).
            expect(page.viewport.includes('user-scalable=no') && page.viewport.includes('maximum-scale=1'),
                   `the viewport allows zooming: ${page.viewport}`);
            if (page.touchActionKnown) {
                expect(page.touchAction.every((value) => value === 'none'), `touch-action of html, body, canvas: ${page.touchAction}`);
            }
            // Pull-to-refresh: nothing scrolls and nothing overscrolls.
            expect(!page.scrollable, 'the page is larger than its viewport: it scrolls');
            if (page.overscrollKnown) {
                expect(page.overscroll.every((value) => value === 'none'), `overscroll-behavior of html, body: ${page.overscroll}`);
            }
            // Long press: no menu and no callout; selection: no element's text selectable.
            expect(page.menuAllowed.length === 0, `a long press would open a menu on ${page.menuAllowed.join(', ')}`);
            if (page.calloutKnown) expect(page.callout.length === 0, `a long press would show a callout on ${page.callout.join(', ')}`);
            expect(page.selectable.length === 0, `text could be selected in ${page.selectable.join(', ')}`);

            // The same by the player's own hand: a double tap and a long press on the text, a drag
            // across it, a drag down from the top.
            const words = await session.evaluate(() => {
                const r = document.getElementById('message').getBoundingClientRect();
                return { x: r.left + r.width / 2, y: r.top + r.height / 2, left: r.left + 20, right: r.right - 20 };
            });
            for (let i = 0; i < 2; ++i) await session.tap(words.x, words.y);
            await session.press(words.x, words.y);
            await sleep(1200);
            await session.release();
            await session.press(words.left, words.y);
            await session.moveTo(words.right, words.y + 5);
            await session.release();
            await session.evaluate(() => { document.getElementById('message').hidden = true; });
            await session.press(center.x, 5);
            for (let y = 60; y <= 600; y += 60) await session.moveTo(center.x, y);
            await session.release();
            await sleep(500);
            const after = await session.evaluate(() => ({
                selection: String(window.getSelection()),
                scale: window.visualViewport ? window.visualViewport.scale : 1,
                scroll: [window.scrollX, window.scrollY],
                samePage: window.ringfenceSamePage === true,
                touches: window.ringfenceTouchDefaults,
            }));
            expect(after.samePage, 'the page was reloaded by a drag down from the top');
            expect(after.selection === '', `the player's hand selected "${after.selection}"`);
            expect(after.scale === 1, `the page zoomed to ${after.scale}`);
            expect(after.scroll[0] === 0 && after.scroll[1] === 0, `the page scrolled to ${after.scroll}`);
            if (session.powers.touch) {
                const started = after.touches.filter((t) => t.type !== 'touchend');
                expect(started.length > 0, 'no touch event reached the page');
                const open = started.filter((t) => t.cancelable && !t.prevented);
                expect(open.length === 0, `${open.length} of ${started.length} touch starts and moves were left to the browser`);
            }
        },
    },

    // With no top inset reported (all these engines on a desktop report none), the level label
    // keeps the desktop's margin from the top edge; it is not pushed off or flush against it.
    level_label_top_margin: {
        async run(session) {
            await session.play(0.5);
            const inset = await session.evaluate(
                () => parseFloat(getComputedStyle(document.getElementById('safe-area-probe')).paddingTop));
            expect(inset === 0, `the engine reports a top inset of ${inset} px: the check wants none`);
            const rect = await session.ask('rect', '/Canvas/LevelLabel');
            expect(rect !== '', 'the page has no /Canvas/LevelLabel');
            const [minX, , maxX, maxY, width, height] = numbers(rect);
            const margin = height - maxY;
            const wanted = (desktopLabelMargin * width) / 1080;
            console.log(`the level label's top is ${margin.toFixed(1)} px below the top of a ${width} x ${height} canvas ` +
                        `(the desktop's margin there: ${wanted.toFixed(1)} px)`);
            expect(margin >= wanted - 0.5, `the level label is ${margin.toFixed(1)} px from the top, less than ${wanted.toFixed(1)}`);
            expect(minX >= 0 && maxX <= width, `the level label runs off the sides: ${minX.toFixed(0)} to ${maxX.toFixed(0)}`);
        },
    },
    ...shippingChecks({ expect, startPlaying }),
};

// The check's cell in an engine: null where it runs, else why not.
function whyNot(engine, check) {
    const missing = (checks[check].needs || []).filter((power) => !engines[engine].powers[power]);
    return missing.length === 0 ? null : missing.map((power) => engines[engine].lacks[power]).join('; ');
}

function list() {
    for (const check of Object.keys(checks)) {
        for (const engine of Object.keys(engines)) {
            if (whyNot(engine, check) === null) console.log(`${engine} ${check}`);
        }
    }
}

function table() {
    const names = Object.keys(engines);
    console.log(`| check | ${names.join(' | ')} |`);
    console.log(`|---|${names.map(() => '---').join('|')}|`);
    for (const check of Object.keys(checks)) {
        const cells = names.map((engine) => {
            const reason = whyNot(engine, check);
            return reason === null ? 'runs' : `— (${reason})`;
        });
        console.log(`| \`${check}\` | ${cells.join(' | ')} |`);
    }
}

async function runCheck(site, engine, name) {
    const check = checks[name];
    const reason = whyNot(engine, name);
    if (reason !== null) throw new Error(`${name} cannot run in ${engine}: ${reason}`);
    const session = await BrowserSession.open(engine, site, check.open || {});
    try {
        await check.run(session);
        const errors = await session.errors();
        expect(errors.length === 0, `errors in the page: ${errors.join(' | ')}`);
    } finally {
        await session.close();
    }
}

const [first, engine, check] = process.argv.slice(2);
if (first === '--list') {
    list();
} else if (first === '--table') {
    table();
} else if (!first || !engines[engine] || !checks[check]) {
    console.error(`usage: node page_test.mjs SITE_FOLDER ${Object.keys(engines).join('|')} ${Object.keys(checks).join('|')}\n` +
                  '       node page_test.mjs --list | --table');
    process.exitCode = 2;
} else {
    try {
        await runCheck(first, engine, check);
        console.log(`ok: ${check} in ${engine}`);
    } catch (error) {
        console.error(`FAILED ${check} in ${engine}: ${error.message}`);
        process.exitCode = 1;
    }
    // A browser that would not close must not hold the test open.
    process.exit();
}
