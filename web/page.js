// Loads the game into the page: a loading bar while the files arrive, a clear message where the
// browser cannot run it, and the hooks the game calls (its first frame, a failure).
'use strict';
(function () {
    // The build's content-named files, from index.html (tools/web/make_site.py names them).
    const build = document.currentScript.dataset;
    const files = { 'ringfence.wasm': build.wasm, 'ringfence.data': build.data, 'ringfence-sounds.data': build.soundsData };
    window.ringfenceBuild = build.build;
    const loading = document.getElementById('loading');
    const fill = loading.querySelector('.fill');
    const message = document.getElementById('message');
    const canvas = document.getElementById('canvas');

    function show(text) {
        loading.classList.add('gone');
        message.textContent = text;
        message.hidden = false;
    }
    function progress(fraction) {
        const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
        fill.style.width = percent + '%';
        loading.setAttribute('aria-valuenow', String(percent));
    }


    // Sound: SDL2's audio plays through a Web Audio context, which the browser lets start only in
    // the handler of a gesture that counts as the player's: a key, a mouse press, or a touch when
    // it ends. SDL tries once, at the first touchstart, mousedown or keydown, and a touchstart does
    // not count: a phone would stay silent. So every such gesture starts it while it is not
    // running, in a tab in view. A hidden tab is silent; it sounds again when it comes back, if it
    // did before.
    const audioContext = () => window.Module && window.Module.SDL2 && window.Module.SDL2.audioContext;
    for (const type of ['touchend', 'mousedown', 'keydown']) {
        document.addEventListener(type, () => {
            const context = audioContext();
            if (context && context.state === 'suspended' && document.visibilityState === 'visible') {
                context.resume().catch(() => {});
            }
        }, { capture: true });
    }
    let soundingBeforeHidden = false;
    document.addEventListener('visibilitychange', () => {
        const context = audioContext();
        if (!context) return;
        if (document.visibilityState === 'hidden') {
            soundingBeforeHidden = context.state === 'running';
            context.suspend().catch(() => {});
        } else if (soundingBeforeHidden) {
            context.resume().catch(() => {});
        }
    });

    // Every touch and gesture is the game's: no scrolling, zooming or menu.
    for (const type of ['touchstart', 'touchmove', 'gesturestart', 'contextmenu']) {
        document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
    }
    // A touchcancel cannot be cancelled, yet SDL asks for it on every one, and Chromium reports
    // each such ask as an error: the ask is dropped before SDL's handler on the canvas hears it.
    window.addEventListener('touchcancel', (e) => {
        if (!e.cancelable) e.preventDefault = () => {};
    }, { capture: true });

    window.Module = {
        canvas: canvas,
        // Emscripten reports "Downloading data... (loaded/total)" while the packed files arrive.
        setStatus: (text) => {
            const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
            if (m) progress(Number(m[1]) / Number(m[2]));
        },
        monitorRunDependencies: (left) => { if (left === 0) progress(1); },
        locateFile: (name) => files[name] || name,
        ringfenceFirstFrame: () => {
            window.ringfenceFirstFrameAt = performance.now();
            loading.classList.add('gone');
            loadSounds();
            keepForOffline();
            if (new URLSearchParams(window.location.search).get('stats') === '1') showStats();
        },
        ringfenceFailed: (text) => show(text),
        ringfenceAsk: (name, argument) =>
            window.Module.ccall('rf_browser_page_ask', 'string', ['string', 'string'], [name, argument || '']),
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onAbort: (what) => show('The game stopped: ' + what),
    };

    // The sounds come in a package of their own once the game is on screen (the game loads them
    // when their files are there): the first frame does not wait for them.
    function loadSounds() {
        const sounds = document.createElement('script');
        sounds.src = build.sounds;
        sounds.onerror = () => console.warn('the sounds could not be loaded: the game plays silent');
        document.body.appendChild(sounds);
    }

    // The service worker keeps this build for visits without the network. It fetches every file
    // once more (from the browser's cache where it can), so it waits until the game is on screen
    // rather than sharing a slow network with the first load.
    function keepForOffline() {
        if (!('serviceWorker' in navigator)) return;
        navigator.serviceWorker.register('sw.js').catch((error) => console.warn('the page cannot be kept for offline play:', error));
    }

    // ?stats=1: the frame's time and the 3D scene's resolution, twice a second.
    function showStats() {
        const panel = document.getElementById('stats');
        panel.hidden = false;
        // No frame since the last look (a stalled page) leaves the last line up.
        setInterval(() => {
            const line = window.Module.ringfenceAsk('stats', '');
            if (line !== '') panel.textContent = line;
        }, 500);
    }

    const script = document.createElement('script');
    script.src = build.game;
    script.onerror = () => show('The game could not be loaded. Check the connection and reload the page.');
    document.body.appendChild(script);

    // Making a WebGL context takes a while: the game's script loads meanwhile, and runs only
    // after this one, so where there is no WebGL 2 it is told not to start.
    const probe = document.createElement('canvas');
    if (!probe.getContext('webgl2')) {
        window.Module.noInitialRun = true;
        show('This browser cannot show Ringfence: it has no WebGL 2. Try an up-to-date Chrome, Firefox or Safari.');
    }
})();
