// The page as a web app: downloads the game with a progress bar until the first frame, says
// plainly what failed, brings the bundled pictures in once the game shows, and registers the
// service worker that keeps this build for offline play.
'use strict';

(function () {
    const body = document.body;
    const build = JSON.parse(document.getElementById('build')?.textContent || '{}');
    const progress = document.getElementById('loading-progress');
    const loadingText = document.getElementById('loading-text');
    const message = document.getElementById('message');

    function fail(text) {
        if (body.dataset.state === 'failed') {
            return;
        }
        message.textContent = text;
        body.dataset.state = 'failed';
    }
    const downloadFailed = 'VORLAN could not be downloaded. Check the connection, then reload the page.';

    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        fail('This browser cannot run VORLAN: it lacks WebAssembly, which every current browser has. ' +
             'Please update it or try another one.');
        // The game's script would only fail on its own.
        window.Module.preRun = [() => { throw new Error('no WebAssembly'); }];
        return;
    }

    // The game's code, fetched as the page's head asked for it and compiled as it comes, its
    // bytes counted for the progress bar.
    function counted(response, size) {
        let received = 0;
        return new Response(response.body.pipeThrough(new TransformStream({
            transform(chunk, controller) {
                received += chunk.length;
                const share = Math.min(100, Math.round((100 * received) / size));
                progress.value = share;
                loadingText.textContent = 'Loading VORLAN\u2026 ' + share + ' %';
                controller.enqueue(chunk);
            },
        })), { headers: { 'Content-Type': 'application/wasm' } });
    }

    const compiled = fetch(build.wasm, { credentials: 'same-origin' }).then((response) => {
        if (!response.ok) {
            throw new Error(build.wasm + ': ' + response.status);
        }
        const shown = response.body && build.wasmSize ? counted(response, build.wasmSize) : response;
        return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(shown)
            : shown.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    });
    compiled.catch(() => {});
    window.Module.instantiateWasm = (imports, done) => {
        compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => {
            loadingText.textContent = 'Starting VORLAN\u2026';
            done(instance, module);
        })).catch((error) => {
            console.warn(error);
            fail(error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError
                ? 'VORLAN could not be started: its download arrived damaged. Reload the page to try again.'
                : downloadFailed);
        });
        return {};
    };
    window.Module.vorlanAudioWorklet = build.audioWorklet;

    // After the first frame the network is free for the bundled pictures and the worker.
    const firstFrame = window.Module.onFirstFrame;
    window.Module.onFirstFrame = function () {
        if (firstFrame) {
            firstFrame.apply(this, arguments);
        }
        bringBundledPictures();
        keepForOffline();
    };

    const retrying = 'The bundled pictures could not be downloaded yet; trying again.';
    async function bringBundledPictures() {
        for (let attempt = 0; ; ++attempt) {
            try {
                const response = await fetch(build.pictures.file);
                if (!response.ok) {
                    throw new Error(String(response.status));
                }
                window.vorlanPictures.unpackBundled(new Uint8Array(await response.arrayBuffer()));
                if (message.textContent === retrying) {
                    message.textContent = '';
                }
                return;
            } catch (error) {
                if (attempt === 0) {
                    window.vorlanPictures.say(retrying, { error: true, stays: true });
                }
                await new Promise((resolve) => setTimeout(resolve, Math.min(30000, 2000 << Math.min(attempt, 4))));
            }
        }
    }

    function keepForOffline() {
        if (!('serviceWorker' in navigator)) {
            return;
        }
        navigator.serviceWorker.register('sw.js').then((registration) => {
            // Another build has come down: it takes over when the game next starts.
            registration.addEventListener('updatefound', () => {
                const coming = registration.installing;
                if (!navigator.serviceWorker.controller || !coming) {
                    return;
                }
                coming.addEventListener('statechange', () => {
                    if (coming.state === 'installed') {
                        window.vorlanPictures.say('A new version of VORLAN has been downloaded; ' +
                                                  'it starts the next time you open the game.');
                    }
                });
            });
        }).catch((error) => console.warn('Offline play is not available:', error));
    }
})();
