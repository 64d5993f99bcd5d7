// One phone in one browser engine on the built site: a 390 x 844 viewport at 3 device pixels a CSS
// pixel, the page's errors and warnings collected, the game's trace and answers read. A page check
// is written once against this API and runs in every engine that has the powers it needs.
//
//   const session = await BrowserSession.open(engine, site, options)
//     engine: 'chromium' (headless) | 'firefox' (a window on Xvfb) | 'webkit' (MiniBrowser on Xvfb)
//     options: query ('?trace=1'), waitForGame (true: wait for the first frame), webgl2 (true),
//              beforePage (functions, or their text, run in the page before its own scripts, on
//              every load),
//              launchArgs (chromium's extra switches)
//   session.engine, session.powers.{touch, multiTouch, touchCancel, soundOutput, devtools, serviceWorker},
//   session.site, session.server (tools/web/serve.py; serveInstead(site): another site on its port)
//   load({reload}) -> ms to the first frame     navigate(url)    reload()
//   evaluate(fn, ...args)                       waitFor(fn, args, {timeoutMs, message})
//   tap(x, y)  press(x, y)  moveTo(x, y)  release()  drag(from, to, holdSeconds)
//       a finger where the engine has touch, else the mouse; points in CSS pixels of the viewport
//   finger(x, y) -> {move(x, y), lift()}      one more finger down (powers.multiTouch)
//   cancelTouches()                           the system takes every touch (powers.touchCancel)
//   screenshot() -> PNG at the device's pixels
//   errors(), warnings() -> texts the page logged so far (uncaught errors count as errors)
//   devtools() -> Chromium's DevTools session (powers.devtools: throttling, network emulation)
//   the game: ask(name, arg), uiRect(path), trace(), waitForEvent(type), gameTime(), play(seconds),
//             setHidden(hidden), storageSettled()
//   close()
// `fn` is sent to the page as text: it must not use the test's variables (pass them as args).
import { openChromium, openFirefox } from './puppeteer_engines.mjs';
import { serveSite } from './site_server.mjs';
import { openWebKit } from './webkit_engine.mjs';

export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Each engine, how it is opened and what it can do. Where an engine lacks a power, `lacks` says
// why (the README's table of checks shows it).
export const engines = {
    chromium: {
        open: openChromium,
        powers: { touch: true, multiTouch: true, touchCancel: true, soundOutput: true, devtools: true, serviceWorker: true },
        lacks: {},
    },
    firefox: {
        open: openFirefox,
        powers: { touch: true, multiTouch: true, touchCancel: false, soundOutput: false, devtools: false, serviceWorker: true },
        lacks: {
            touchCancel: 'WebDriver BiDi has no touch cancel',
            soundOutput: 'its Web Audio waits for a sound device, which the test machine has none of',
            devtools: 'no DevTools protocol (CPU throttling, network emulation, an installability check)',
        },
    },
    webkit: {
        open: openWebKit,
        logInPage: true,  // no console endpoint: the page's messages are read from a hook in it
        powers: { touch: false, multiTouch: false, touchCancel: false, soundOutput: true, devtools: false, serviceWorker: true },
        lacks: {
            touch: 'its driver delivers mouse events only',
            multiTouch: 'its driver delivers mouse events only: one pointer',
            touchCancel: 'its driver delivers mouse events only',
            devtools: 'no DevTools protocol (CPU throttling, network emulation, an installability check)',
        },
    },
};

// Put first in the page where the driver has no console endpoint: the page's errors, warnings
// and uncaught exceptions, kept for the session to read.
function pageLogHook() {
    const log = [];
    window.ringfenceTestLog = log;
    const text = (args) => args.map((a) => (a instanceof Error ? a.stack || String(a) : String(a))).join(' ');
    for (const [name, level] of [['error', 'error'], ['warn', 'warning']]) {
        const original = console[name].bind(console);
        console[name] = (...args) => {
            log.push({ level, text: text(args) });
            original(...args);
        };
    }
    window.addEventListener('error', (e) => log.push({ level: 'error', text: e.error ? String(e.error.stack || e.error) : e.message }));
    window.addEventListener('unhandledrejection', (e) => log.push({ level: 'error', text: `unhandled rejection: ${e.reason}` }));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class BrowserSession {
    static async open(engine, site, { query = '?trace=1', waitForGame = true, webgl2 = true, beforePage = [],
                                      launchArgs = [] } = {}) {
        const kind = engines[engine];
        if (!kind) throw new Error(`no engine "${engine}": ${Object.keys(engines).join(', ')}`);
        const session = new BrowserSession();
        session.engine = engine;
        session.powers = kind.powers;
        const first = [...(kind.logInPage ? [pageLogHook] : []), ...[beforePage].flat()];
        session.site = site;
        session.firstScript = first.length > 0 ? first.map((fn) => `(${fn})();`).join('\n') : undefined;
        session.server = await serveSite(site, { firstScript: session.firstScript });
        session.url = session.server.url + query;
        session.pageLogs = [];  // of pages already left, where the driver reads the page's hook
        try {
            session.driver = await kind.open({ phone, webgl2, launchArgs });
            if (waitForGame) session.firstFrameMs = await session.load();
            else await session.navigate(session.url);
        } catch (error) {
            await session.close();
            throw error;
        }
        return session;
    }

    async close() {
        if (this.driver) await this.driver.close();
        await this.server.close();
    }

    // Stops the server and serves `site` on the same address in its place: the same origin to the
    // browser, so its service worker and its storage carry over (a new build, deployed).
    async serveInstead(site) {
        const port = this.server.port;
        await this.server.close();
        this.server = await serveSite(site, { port, firstScript: this.firstScript });
    }

    // --- the page ---
    async navigate(url) {
        await this.keepPageLog();
        await this.driver.goto(url);
    }

    async reload() {
        await this.keepPageLog();
        await this.driver.reload();
    }

    // Navigates (or reloads) and waits for the game's first frame; the milliseconds it took.
    async load({ reload = false } = {}) {
        if (reload) await this.reload();
        else await this.navigate(this.url);
        await this.waitFor(() => window.ringfenceFirstFrameAt !== undefined, [],
                           { timeoutMs: 90000, message: 'the game showed no first frame' });
        return this.evaluate(() => window.ringfenceFirstFrameAt);
    }

    evaluate(fn, ...args) {
        return this.driver.evaluate(fn.toString(), args);
    }

    // Resolves once fn(...args) is true in the page (asked every 50 ms). The time limits are for a
    // machine under load: they only tell how long a failure takes to show.
    async waitFor(fn, args = [], { timeoutMs = 60000, message } = {}) {
        const end = Date.now() + timeoutMs;
        for (;;) {
            if (await this.driver.evaluate(fn.toString(), args)) return;
            if (Date.now() > end) throw new Error(`${message || `not true within ${timeoutMs} ms: ${fn}`}`);
            await sleep(50);
        }
    }

    screenshot() { return this.driver.screenshot(); }

    // --- the page's messages ---
    async keepPageLog() {
        if (this.driver.log) return;
        const log = await this.driver.evaluate('() => window.ringfenceTestLog || []', []).catch(() => []);
        this.pageLogs.push(...log);
    }

    async log() {
        if (this.driver.log) return this.driver.log;
        const current = await this.driver.evaluate('() => window.ringfenceTestLog || []', []);
        return [...this.pageLogs, ...current];
    }

    async errors() { return (await this.log()).filter((e) => e.level === 'error').map((e) => e.text); }
    async warnings() { return (await this.log()).filter((e) => e.level === 'warning').map((e) => e.text); }

    // --- the player's pointer: a finger where the engine has touch, else the mouse ---
    async press(x, y) {
        if (this.powers.touch) this.held = await this.driver.touchStart(x, y);
        else await this.driver.mouseDown(x, y);
    }

    async moveTo(x, y) {
        if (this.powers.touch) await this.held.move(x, y);
        else await this.driver.mouseMove(x, y);
    }

    async release() {
        if (this.powers.touch) {
            const held = this.held;
            this.held = null;
            await held.end();
        } else {
            await this.driver.mouseUp();
        }
    }

    async tap(x, y) {
        await this.press(x, y);
        await this.release();
    }

    // Presses at `from`, moves to `to` in steps, holds for `holdSeconds` of game time, lets go.
    async drag(from, to, holdSeconds) {
        await this.press(from.x, from.y);
        const steps = 8;
        for (let i = 1; i <= steps; ++i) {
            await this.moveTo(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
        }
        await this.play(holdSeconds);
        await this.release();
    }

    // One more finger, beside the one press() put down.
    async finger(x, y) {
        if (!this.powers.multiTouch) throw new Error(`${this.engine} has no second finger`);
        const touch = await this.driver.touchStart(x, y);
        return { move: (tx, ty) => touch.move(tx, ty), lift: () => touch.end() };
    }

    async cancelTouches() {
        if (!this.powers.touchCancel) throw new Error(`${this.engine} cannot cancel a touch`);
        await this.driver.cancelTouches();
        this.held = null;
    }

    devtools() {
        if (!this.powers.devtools) throw new Error(`${this.engine} has no DevTools protocol`);
        return this.driver.devtools();
    }

    // --- the game ---
    ask(name, argument = '') {
        return this.evaluate((n, a) => window.Module.ringfenceAsk(n, a), name, argument);
    }

    async trace() {
        const text = await this.evaluate(() => {
            try {
                return window.Module.FS.readFile('/tmp/ringfence-trace.jsonl', { encoding: 'utf8' });
            } catch {
                return '';
            }
        });
        return text.split('\n').filter((line) => line.length > 0).map((line) => JSON.parse(line));
    }

    async waitForEvent(type, timeoutMs = 60000) {
        const end = Date.now() + timeoutMs;
        for (;;) {
            const found = (await this.trace()).find((event) => event.type === type);
            if (found) return found;
            if (Date.now() > end) throw new Error(`no ${type} event in the trace within ${timeoutMs} ms`);
            await sleep(100);
        }
    }

    async gameTime() {
        return Number(await this.ask('time'));
    }

    // Waits until `seconds` of game time have passed (the page runs at the browser's pace).
    async play(seconds) {
        const until = (await this.gameTime()) + seconds;
        await this.waitFor((t) => Number(window.Module.ringfenceAsk('time', '')) >= t, [until],
                           { timeoutMs: 60000 + seconds * 10000, message: `${seconds} s of game time did not pass` });
    }

    // A UI element's rectangle in CSS pixels of the viewport (y down), from the game's own layout
    // (the page answers in canvas pixels from the bottom left); null when the path names none.
    async uiRect(path) {
        const answer = await this.ask('rect', path);
        if (answer === '') return null;
        const [left, bottom, right, top, , height] = answer.split(' ').map(Number);
        const canvas = await this.evaluate(() => {
            const r = window.Module.canvas.getBoundingClientRect();
            return { left: r.left, top: r.top, height: r.height };
        });
        const scale = canvas.height / height;
        const x = (canvasX) => canvas.left + canvasX * scale;
        const y = (canvasY) => canvas.top + (height - canvasY) * scale;
        return { left: x(left), right: x(right), top: y(top), bottom: y(bottom) };
    }

    // Tells the page its tab was hidden or shown, as the browser does when the player switches away.
    async setHidden(hidden) {
        await this.evaluate((h) => {
            Object.defineProperty(document, 'hidden', { value: h, configurable: true });
            Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
    }

    // Resolves once the page's copy of the player's data to the browser's store is done.
    async storageSettled() {
        await this.waitFor(() => {
            const store = window.Module.ringfenceStorage;
            return store && !store.inFlight && store.signature() === store.copied;
        }, [], { message: 'the page\'s copy to the browser\'s store did not settle' });
    }
}
