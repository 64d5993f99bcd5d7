// A plain W3C WebDriver client over HTTP, enough for WebKit's driver: a session, navigation,
// scripts, pointer actions, the window's size and screenshots. Only 127.0.0.1, the driver the test
// started itself.
export class WebDriverClient {
    constructor(port) {
        this.base = `http://127.0.0.1:${port}`;
        this.session = null;
    }

    // A command of the session: `path` below /session/ID.
    command(method, path, body) {
        return this.call(method, `/session/${this.session}${path}`, body);
    }

    async call(method, path, body) {
        const response = await fetch(this.base + path, {
            method,
            headers: body === undefined ? {} : { 'Content-Type': 'application/json; charset=utf-8' },
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const text = await response.text();
        let answer;
        try {
            answer = JSON.parse(text);
        } catch {
            throw new Error(`WebDriver ${method} ${path}: HTTP ${response.status}, not JSON: ${text.slice(0, 200)}`);
        }
        const value = answer.value;
        if (!response.ok || (value && value.error)) {
            throw new Error(`WebDriver ${method} ${path}: ${value ? `${value.error}: ${value.message}` : response.status}`);
        }
        return value;
    }

    async startSession(capabilities) {
        const value = await this.call('POST', '/session', { capabilities: { alwaysMatch: capabilities } });
        this.session = value.sessionId;
        return value.capabilities;
    }

    async endSession() {
        if (!this.session) return;
        await this.call('DELETE', `/session/${this.session}`).catch(() => {});
        this.session = null;
    }

    navigate(url) { return this.command('POST', '/url', { url }); }
    refresh() { return this.command('POST', '/refresh', {}); }
    setWindowRect(rect) { return this.command('POST', '/window/rect', rect); }
    setTimeouts(timeouts) { return this.command('POST', '/timeouts', timeouts); }
    performActions(actions) { return this.command('POST', '/actions', { actions }); }

    async screenshot() {
        return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
    }

    // Runs `source` (a function's text) in the page with `args`, awaiting what it returns; a throw
    // in the page comes back as an error here.
    async evaluate(source, args) {
        const script = `const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${source})(...Array.from(arguments).slice(0, -1)))
                .then((value) => done({ value: value === undefined ? null : value }),
                      (error) => done({ error: String(error && error.stack || error) }));`;
        const result = await this.command('POST', '/execute/async', { script, args });
        if (result && result.error) throw new Error(`in the page: ${result.error}`);
        return result ? result.value : null;
    }
}
