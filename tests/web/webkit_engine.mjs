// WebKit: Debian's WebKitWebDriver and its MiniBrowser in a real window on an X server of the
// test's own, at GDK_SCALE=3 (a phone's 3 device pixels a CSS pixel), as a driver for
// BrowserSession (browser_session.mjs). Its actions take a touch pointer but deliver mouse events,
// so it is driven by mouse; it has no console endpoint, so the session reads the page's messages
// from a hook it puts in the page.
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { WebDriverClient } from './webdriver_client.mjs';
import { spawnGuarded, startDisplay } from './x_display.mjs';

const miniBrowser = ['x86_64-linux-gnu', 'aarch64-linux-gnu', 'i386-linux-gnu', 'arm-linux-gnueabihf']
    .map((triplet) => `/usr/lib/${triplet}/webkit2gtk-4.1/MiniBrowser`)
    .find((path) => existsSync(path));

// A port free now; the driver may still lose it to another process before it listens, so the
// caller tries again with another.
function freePort() {
    return new Promise((resolve, reject) => {
        const probe = createServer();
        probe.once('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

async function startDriver(display) {
    for (let attempt = 1; ; ++attempt) {
        const port = await freePort();
        const driver = spawnGuarded(process.env.RINGFENCE_WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`], {
            env: { ...process.env, DISPLAY: display, GDK_SCALE: '3' },
            stdio: ['ignore', 'pipe'],
        });
        let stderr = '';
        driver.process.stderr.on('data', (chunk) => { stderr += chunk; });
        const client = new WebDriverClient(port);
        const end = Date.now() + 30000;
        while (driver.process.exitCode === null && Date.now() < end) {
            const ready = await client.call('GET', '/status').then((status) => status.ready, () => false);
            if (ready) return { driver, client };
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        driver.stop();
        if (attempt === 3) throw new Error(`WebKitWebDriver did not start on port ${port}: ${stderr}`);
    }
}

class WebKitDriver {
    constructor(display, driver, client) {
        this.display = display;
        this.driver = driver;
        this.client = client;
        this.log = null;  // no console endpoint: the session reads the page's hook
    }

    goto(url) { return this.client.navigate(url); }
    reload() { return this.client.refresh(); }
    evaluate(source, args) { return this.client.evaluate(source, args); }
    screenshot() { return this.client.screenshot(); }

    mouse(actions) {
        return this.client.performActions([{
            type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions,
        }]);
    }
    mouseDown(x, y) {
        return this.mouse([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
                           { type: 'pointerDown', button: 0 }]);
    }
    mouseMove(x, y) {
        return this.mouse([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 }]);
    }
    mouseUp() { return this.mouse([{ type: 'pointerUp', button: 0 }]); }

    // Sizes the window (its outer size, set again by the difference until the page's viewport is
    // the phone's). Full screen hides the browser's toolbar, without which it could not be
    // narrower than about 447 CSS pixels; with no window manager on the display, the window keeps
    // the size it is given.
    async fitViewport(phone) {
        const viewport = () => this.client.evaluate('() => [window.innerWidth, window.innerHeight, window.devicePixelRatio]', []);
        let size = { width: phone.width, height: phone.height };
        for (let attempt = 0; attempt < 20; ++attempt) {
            await this.client.setWindowRect(size);
            await new Promise((resolve) => setTimeout(resolve, 100));
            const [width, height, ratio] = await viewport();
            if (width === phone.width && height === phone.height && ratio === phone.deviceScaleFactor) return;
            size = { width: size.width + phone.width - width, height: size.height + phone.height - height };
        }
        const [width, height, ratio] = await viewport();
        throw new Error(`WebKit's viewport is ${width} x ${height} at ${ratio}, not ${phone.width} x ${phone.height} at ${phone.deviceScaleFactor}`);
    }

    async close() {
        await this.client.endSession();
        this.driver.stop();
        this.display.stop();
    }
}

export async function openWebKit({ phone, webgl2 }) {
    if (!miniBrowser) throw new Error('no MiniBrowser of webkit2gtk-4.1 (Debian\'s webkit2gtk-driver installs it)');
    const display = await startDisplay();
    let driver;
    try {
        const started = await startDriver(display.display);
        driver = started.driver;
        const client = started.client;
        const args = ['--automation', '--full-screen', '--autoplay-policy=deny'];
        if (!webgl2) args.push('--enable-webgl=false');
        await client.startSession({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: miniBrowser, args },
        });
        await client.setTimeouts({ script: 120000, pageLoad: 120000 });
        const webkit = new WebKitDriver(display, driver, client);
        await webkit.fitViewport(phone);
        return webkit;
    } catch (error) {
        if (driver) driver.stop();
        display.stop();
        throw error;
    }
}
