// The browser build in Debian's headless chromium on a phone's viewport, one check per run:
//   node page_test.mjs SITE_FOLDER CHECK
// CHECK: loads | tap_starts_play | drag_walks | hidden_pauses | reload_keeps_prefs |
//        corrupt_prefs_kept_aside | sound_after_first_tap | screenshot | no_webgl2, or one of
//        shipping_checks.mjs (offline_second_visit | new_build_next_visit | installable |
//        files_compressed | stats_shown | scene_scale_follows_frames | ui_sharp_at_low_scale)
// Exits 0 when the check holds, 1 with the reason otherwise. RINGFENCE_WEB_SCREENSHOT=FILE keeps
// the screenshot check's picture, at half the device's pixels (docs/screenshots/browser_phone.png).
import { writeFile } from 'node:fs/promises';
import { BrowserSession, phone } from './browser_session.mjs';
import { decodePng } from './png.mjs';
import { shippingChecks } from './shipping_checks.mjs';

const [site, check] = process.argv.slice(2);
const center = { x: phone.width / 2, y: phone.height / 2 };  // the click-to-play panel's button
// The pause panel's Resume button: 140 of the canvas's 2340 reference units below the middle.
const resume = { x: center.x, y: center.y + (phone.height * 140) / 2340 };

function expect(condition, message) {
    if (!condition) throw new Error(message);
}

async function startPlaying(session) {
    await session.tap(center.x, center.y);
    return session.waitForEvent('play_started');
}

function position(text) {
    const [x, y, z] = text.split(' ').map(Number);
    return { x, y, z };
}

// A phone's browser starts a page's audio suspended until a gesture; headless chromium lets it run
// at once whatever its autoplay switch says, so the page gets a phone's rule here.
function phonesAudioPolicy() {
    const Real = window.AudioContext;
    if (!Real) return;
    window.AudioContext = class extends Real {
        constructor(...args) {
            super(...args);
            this.suspend();
        }
    };
}

const checks = {
    // No error in the console from navigation to a couple of seconds of the click-to-play panel.
    async loads(session, firstFrameMs) {
        await session.play(1);
        const events = await session.trace();
        expect(events.some((e) => e.type === 'panel_shown' && e.object === 'PanelClickToPlay'),
               'the click-to-play panel was not shown');
        console.log(`first frame ${firstFrameMs.toFixed(0)} ms after navigation`);
    },

    async tap_starts_play(session) {
        const started = await startPlaying(session);
        expect(started.level === 1, `play_started for level ${started.level}, not 1`);
    },

    // A drag on the screen is the joystick: the farmer walks the way it points (up the screen is
    // forward, +z).
    async drag_walks(session) {
        await startPlaying(session);
        await session.play(0.5);
        const before = position(await session.ask('position', '/Player'));
        await session.drag({ x: center.x, y: 600 }, { x: center.x, y: 480 }, 1.0);
        const after = position(await session.ask('position', '/Player'));
        const dz = after.z - before.z;
        console.log(`the farmer walked ${dz.toFixed(2)} forward, ${(after.x - before.x).toFixed(2)} sideways`);
        expect(dz > 1.0, `the farmer moved ${dz.toFixed(3)} forward after a one-second drag up`);
    },

    // A hidden tab holds game time; the pause panel's button lets it go on.
    async hidden_pauses(session) {
        await startPlaying(session);
        await session.play(0.3);
        await session.setHidden(true);
        await session.page.waitForFunction(() => window.Module.ringfenceAsk('paused', '') === '1', { timeout: 20000 })
            .catch(() => { throw new Error('the game did not pause when its tab was hidden'); });
        const held = await session.gameTime();
        await new Promise((resolve) => setTimeout(resolve, 1500));
        const later = await session.gameTime();
        expect(later - held < 1e-9, `game time went on by ${later - held} s in a hidden tab`);
        await session.setHidden(false);
        await new Promise((resolve) => setTimeout(resolve, 500));
        expect(await session.ask('paused') === '1', 'the game went on by itself when the tab came back');
        await session.tap(resume.x, resume.y);
        await session.page.waitForFunction(() => window.Module.ringfenceAsk('paused', '') === '0', { timeout: 20000 });
        await session.play(0.3);
    },

    // What a previous visit stored is what the game reads after a reload, and keeps. (Every launch
    // starts at level 1 with no money and the switches on, so the check uses what a launch keeps.)
    async reload_keeps_prefs(session) {
        await startPlaying(session);
        await session.storageSettled();
        await session.page.evaluate(() => {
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
        const entries = await session.page.evaluate(
            () => JSON.parse(window.Module.FS.readFile('/data/prefs.json', { encoding: 'utf8' })).entries);
        expect(entries.speed && entries.speed.int === 2,
               `speed after the reload: ${JSON.stringify(entries.speed)}, not 2`);
        expect(entries.fishCapacity && entries.fishCapacity.int === 5,
               `fishCapacity after the reload: ${JSON.stringify(entries.fishCapacity)}, not 5`);
    },

    // A corrupt store (a visit cut short by a bug, a hand edit) starts the game on defaults with a
    // warning, and the file is kept aside beside the new one, as on the desktop.
    async corrupt_prefs_kept_aside(session) {
        await session.storageSettled();
        await session.page.evaluate(() => window.Module.FS.writeFile('/data/prefs.json', '{"entries": {"money": '));
        await session.storageSettled();
        await session.load({ reload: true });
        await startPlaying(session);
        await session.storageSettled();
        const files = await session.page.evaluate(() => window.Module.FS.readdir('/data'));
        expect(files.some((name) => name.startsWith('prefs.json.corrupt-')),
               `the corrupt file was not kept aside: /data holds ${files.join(', ')}`);
        expect(files.includes('prefs.json'), 'no new preference file after the corrupt one');
        expect(session.warnings.some((text) => text.includes('corrupt')),
               `no warning about the corrupt file; warnings: ${session.warnings.join(' | ')}`);
    },

    // Browsers let a page sound only after a gesture: the game's audio waits for the first tap,
    // then plays; a hidden tab is silent and sounds again when it comes back.
    async sound_after_first_tap(session) {
        const state = () => session.page.evaluate(
            () => (window.Module.SDL2 && window.Module.SDL2.audioContext ? window.Module.SDL2.audioContext.state : 'none'));
        const becomes = (wanted, why) => session.page.waitForFunction(
            (w) => window.Module.SDL2 && window.Module.SDL2.audioContext && window.Module.SDL2.audioContext.state === w,
            { timeout: 20000 }, wanted).catch(async () => { throw new Error(`${why}: the audio is ${await state()}`); });
        // The page makes its audio context once its first frames are shown.
        await session.page.waitForFunction(() => window.Module.SDL2 && window.Module.SDL2.audioContext, { timeout: 20000 });
        expect(await state() === 'suspended', `before any tap the audio is ${await state()}, not suspended`);
        await startPlaying(session);
        await becomes('running', 'after the first tap');
        await session.waitForEvent('sound');
        await session.setHidden(true);
        await becomes('suspended', 'in a hidden tab');
        await session.setHidden(false);
        await becomes('running', 'back in view');
    },

    // The canvas shows the scene: many colours, none covering nearly all of it.
    async screenshot(session) {
        await startPlaying(session);
        await session.play(1.0);
        const png = await session.page.screenshot({ type: 'png' });
        if (process.env.RINGFENCE_WEB_SCREENSHOT) {
            // Half the device's pixels are plenty for the README.
            const clip = { x: 0, y: 0, width: phone.width, height: phone.height, scale: 0.5 };
            await writeFile(process.env.RINGFENCE_WEB_SCREENSHOT, await session.page.screenshot({ type: 'png', clip }));
        }
        const { width, height, channels, pixels } = decodePng(png);
        const counts = new Map();
        for (let i = 0; i < width * height; ++i) {
            const o = i * channels;
            const key = ((pixels[o] >> 4) << 8) | ((pixels[o + 1] >> 4) << 4) | (pixels[o + 2] >> 4);
            counts.set(key, (counts.get(key) || 0) + 1);
        }
        const largest = Math.max(...counts.values()) / (width * height);
        const grass = [...counts.keys()].some((k) => (k >> 4 & 15) > (k >> 8) + 4 && (k >> 4 & 15) > (k & 15) + 4);
        console.log(`${width}x${height}: ${counts.size} colours, the commonest covers ${(largest * 100).toFixed(1)} %`);
        expect(width === phone.width * phone.deviceScaleFactor, `a ${width} px wide picture, not ${phone.width * 3}`);
        expect(counts.size >= 24, `only ${counts.size} colours on the canvas`);
        expect(largest < 0.9, `one colour covers ${(largest * 100).toFixed(1)} % of the canvas`);
        expect(grass, 'no grass green on the canvas');
    },
};

// Without WebGL 2 the page says so plainly instead of a blank canvas.
async function noWebgl2() {
    const session = await BrowserSession.open(site, { chromiumArgs: ['--disable-webgl2'], waitForGame: false });
    try {
        const text = await session.page.$eval('#message', (element) => (element.hidden ? '' : element.textContent));
        expect(text.includes('WebGL 2'), `the page shows "${text}" without WebGL 2`);
        expect(session.errors.length === 0, `errors in the console: ${session.errors.join(' | ')}`);
        console.log(`ok: no_webgl2 ("${text}")`);
    } finally {
        await session.close();
    }
}

if (check === 'no_webgl2') {
    await noWebgl2().catch((error) => {
        console.error(`FAILED no_webgl2: ${error.message}`);
        process.exitCode = 1;
    });
    process.exit();
}
const shipping = shippingChecks[check];
if (!site || !(checks[check] || shipping)) {
    const all = [...Object.keys(checks), 'no_webgl2', ...Object.keys(shippingChecks)];
    console.error(`usage: node page_test.mjs SITE_FOLDER ${all.join('|')}`);
    process.exit(2);
}
let session;
try {
    const query = shipping && shipping.query ? '?trace=1&' + shipping.query.slice(1) : '?trace=1';
    session = await BrowserSession.open(site, { beforePage: phonesAudioPolicy, query });
    if (shipping) {
        await shipping.run(session, { center, phone, site });
    } else {
        await checks[check](session, session.firstFrameMs);
    }
    expect(session.errors.length === 0, `errors in the console: ${session.errors.join(' | ')}`);
    console.log(`ok: ${check}`);
} catch (error) {
    console.error(`FAILED ${check}: ${error.message}`);
    process.exitCode = 1;
} finally {
    if (session) await session.close();
}
