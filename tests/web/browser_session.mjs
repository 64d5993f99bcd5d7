// One phone in headless chromium on the built site: a 390 x 844 viewport at a device scale factor
// of 3 with touch, the page's console watched for errors, and the game's trace and answers read.
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { serveSite } from './site_server.mjs';

// puppeteer-core is installed by ./run into build-web/node/ (RINGFENCE_NODE_MODULES), not the clone.
const modules = process.env.RINGFENCE_NODE_MODULES || new URL('../../build-web/node/node_modules', import.meta.url).pathname;
const puppeteer = createRequire(resolve(modules) + '/')('puppeteer-core');

export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export class BrowserSession {
    // `chromiumArgs` add to the browser's switches; `waitForGame` false: only navigate.
    // `beforePage`: a function run in the page before its own scripts, on every load.
    static async open(site, { query = '?trace=1', chromiumArgs = [], waitForGame = true, beforePage } = {}) {
        const session = new BrowserSession();
        session.server = await serveSite(site);
        const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', ...chromiumArgs];
        if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
        session.browser = await puppeteer.launch({
            executablePath: process.env.RINGFENCE_CHROMIUM || '/usr/bin/chromium',
            headless: true,
            args,
        });
        session.page = await session.browser.newPage();
        session.errors = [];
        session.page.on('console', (message) => {
            if (message.type() === 'error') session.errors.push(message.text());
        });
        session.page.on('pageerror', (error) => session.errors.push(String(error)));
        session.warnings = [];
        session.page.on('console', (message) => {
            if (message.type() === 'warn' || message.type() === 'warning') session.warnings.push(message.text());
        });
        await session.page.setViewport(phone);
        if (beforePage) await session.page.evaluateOnNewDocument(beforePage);
        session.url = session.server.url + query;
        if (waitForGame) session.firstFrameMs = await session.load();
        else await session.page.goto(session.url, { waitUntil: 'load' });
        return session;
    }

    // Navigates (or reloads) and waits for the game's first frame; the milliseconds it took.
    async load({ reload = false } = {}) {
        if (reload) await this.page.reload({ waitUntil: 'load' });
        else await this.page.goto(this.url, { waitUntil: 'load' });
        await this.page.waitForFunction(() => window.ringfenceFirstFrameAt !== undefined, { timeout: 60000 });
        return this.page.evaluate(() => window.ringfenceFirstFrameAt);
    }

    async close() {
        await this.browser.close();
        await this.server.close();
    }

    ask(name, argument = '') {
        return this.page.evaluate((n, a) => window.Module.ringfenceAsk(n, a), name, argument);
    }

    async trace() {
        const text = await this.page.evaluate(() => {
            try {
                return window.Module.FS.readFile('/tmp/ringfence-trace.jsonl', { encoding: 'utf8' });
            } catch {
                return '';
            }
        });
        return text.split('\n').filter((line) => line.length > 0).map((line) => JSON.parse(line));
    }

    async waitForEvent(type, timeoutMs = 20000) {
        const end = Date.now() + timeoutMs;
        for (;;) {
            const found = (await this.trace()).find((event) => event.type === type);
            if (found) return found;
            if (Date.now() > end) throw new Error(`no ${type} event in the trace within ${timeoutMs} ms`);
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
    }

    async gameTime() {
        return Number(await this.ask('time'));
    }

    // Waits until `seconds` of game time have passed (the page runs at the browser's pace).
    async play(seconds) {
        const until = (await this.gameTime()) + seconds;
        await this.page.waitForFunction((t) => Number(window.Module.ringfenceAsk('time', '')) >= t,
                                        { timeout: 60000 }, until);
    }

    // Points in CSS pixels of the viewport.
    async tap(x, y) {
        await this.page.touchscreen.tap(x, y);
    }

    async drag(from, to, holdSeconds) {
        await this.page.touchscreen.touchStart(from.x, from.y);
        const steps = 8;
        for (let i = 1; i <= steps; ++i) {
            await this.page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps,
                                                  from.y + ((to.y - from.y) * i) / steps);
        }
        await this.play(holdSeconds);
        await this.page.touchscreen.touchEnd();
    }

    // Tells the page its tab was hidden or shown, as the browser does when the player switches away.
    async setHidden(hidden) {
        await this.page.evaluate((h) => {
            Object.defineProperty(document, 'hidden', { value: h, configurable: true });
            Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
    }

    // Resolves once the page's copy of the player's data to the browser's store is done.
    async storageSettled() {
        await this.page.waitForFunction(() => {
            const store = window.Module.ringfenceStorage;
            return store && !store.inFlight && store.signature() === store.copied;
        }, { timeout: 20000 });
    }
}
