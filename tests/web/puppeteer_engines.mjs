// Chromium (headless, DevTools protocol) and Firefox (a real window on an X server of its own,
// WebDriver BiDi) through puppeteer-core, as drivers for BrowserSession (browser_session.mjs).
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { startDisplay } from './x_display.mjs';

// puppeteer-core is installed by ./run into build-web/node/ (RINGFENCE_NODE_MODULES), not the clone;
// loaded when a browser starts, so that listing the checks needs none.
function puppeteer() {
    const modules = process.env.RINGFENCE_NODE_MODULES || new URL('../../build-web/node/node_modules', import.meta.url).pathname;
    return createRequire(resolve(modules) + '/')('puppeteer-core');
}

// The browser's own ask for /favicon.ico, made after the load of a page that names no icon (the
// site's picture opened as a page, as the store checks do): the site has none, and it is no error
// of the page's.
function askedForFavicon(message) {
    const url = message.location() && message.location().url;
    return url !== undefined && new URL(url, 'http://127.0.0.1').pathname === '/favicon.ico';
}

// What the page sees of the engines' messages: puppeteer's console types to ours.
function watchConsole(page, log) {
    page.on('console', (message) => {
        if (askedForFavicon(message)) return;
        const type = message.type();
        if (type === 'error') log.push({ level: 'error', text: message.text() });
        if (type === 'warn' || type === 'warning') log.push({ level: 'warning', text: message.text() });
    });
    page.on('pageerror', (error) => log.push({ level: 'error', text: String(error) }));
}

// A browser's start takes a few seconds, and many times that on a machine under load.
const launchTimeoutMs = 120000;

class PuppeteerDriver {
    constructor(browser, page, display) {
        this.browser = browser;
        this.page = page;
        this.display = display;
        this.log = [];
        watchConsole(page, this.log);
    }

    async goto(url) { await this.page.goto(url, { waitUntil: 'load' }); }
    async reload() { await this.page.reload({ waitUntil: 'load' }); }
    evaluate(source, args) {
        return this.page.evaluate(`(${source})(...${JSON.stringify(args)})`);
    }
    async screenshot() { return Buffer.from(await this.page.screenshot({ type: 'png' })); }

    async touchStart(x, y) {
        const touch = await this.page.touchscreen.touchStart(x, y);
        return { move: (tx, ty) => touch.move(tx, ty), end: () => touch.end() };
    }
    async mouseDown(x, y) {
        await this.page.mouse.move(x, y);
        await this.page.mouse.down();
    }
    mouseMove(x, y) { return this.page.mouse.move(x, y); }
    mouseUp() { return this.page.mouse.up(); }

    async close() {
        await this.browser.close().catch(() => {});
        if (this.display) this.display.stop();
    }
}

class ChromiumDriver extends PuppeteerDriver {
    // The DevTools session, for what only Chromium can do (throttling, network emulation, touch
    // cancel). Touches go through it too: the protocol keeps each session's touches apart, and a
    // cancel must reach the touches it cancels.
    async devtools() {
        if (!this.cdp) this.cdp = await this.page.target().createCDPSession();
        return this.cdp;
    }

    async touchStart(x, y) {
        const cdp = await this.devtools();
        this.nextTouch = (this.nextTouch || 0) + 1;
        const point = { x: Math.round(x), y: Math.round(y), radiusX: 0.5, radiusY: 0.5, force: 0.5, id: this.nextTouch };
        const send = (type) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [point] });
        await send('touchStart');
        return {
            move: (tx, ty) => {
                point.x = Math.round(tx);
                point.y = Math.round(ty);
                return send('touchMove');
            },
            end: () => send('touchEnd'),
        };
    }

    // A cancel of every touch down, as when the phone takes the screen for a call.
    async cancelTouches() {
        const cdp = await this.devtools();
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    }
}

export async function openChromium({ phone, webgl2, launchArgs = [] }) {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', ...launchArgs];
    if (!webgl2) args.push('--disable-webgl2');
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer().launch({
        executablePath: process.env.RINGFENCE_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        // Over a pipe, the browser ends with this process, however that ends.
        pipe: true,
        args,
        timeout: launchTimeoutMs,
    });
    const page = await browser.newPage();
    await page.setViewport(phone);
    return new ChromiumDriver(browser, page, null);
}

export async function openFirefox({ phone, webgl2 }) {
    // Headless Firefox has no WebGL at all: a real window, on a display of the test's own.
    const display = await startDisplay();
    try {
        const browser = await puppeteer().launch({
            browser: 'firefox',
            executablePath: process.env.RINGFENCE_FIREFOX || '/usr/bin/firefox-esr',
            headless: false,
            timeout: launchTimeoutMs,
            env: { ...process.env, DISPLAY: display.display, MOZ_CRASHREPORTER_DISABLE: '1' },
            extraPrefsFirefox: { 'webgl.enable-webgl2': webgl2 },
        });
        const page = (await browser.pages())[0] || (await browser.newPage());
        await page.setViewport(phone);
        return new PuppeteerDriver(browser, page, display);
    } catch (error) {
        display.stop();
        throw error;
    }
}
