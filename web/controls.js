// Playable by any hand: the on-screen keys for touch screens, the keyboard's way between the
// page's controls and the game's screen, and the status line read out to screen readers.
'use strict';

(function () {
    const body = document.body;
    const screen = document.getElementById('screen');
    const said = document.getElementById('said');

    // What each on-screen key gives the game: a character, or 0 and a scan code.
    const keys = {
        up: [0, 72], down: [0, 80], left: [0, 75], right: [0, 77],
        home: [0, 71], pgup: [0, 73], end: [0, 79], pgdn: [0, 81],
        space: [32, 0], esc: [27, 0], v: [118, 0],
        // "Press any key": one that play ignores, so the key that ends the shuffle picks nothing.
        any: [120, 0],
    };
    const repeats = new Set(['up', 'down', 'left', 'right', 'home', 'pgup', 'end', 'pgdn']);
    const repeatDelayMs = 400;
    const repeatIntervalMs = 120;

    function send(name) {
        if (typeof _vorlan_press_key === 'function') {
            _vorlan_press_key(keys[name][0], keys[name][1]);
        }
    }

    // Shown where touch is the input: a touch screen, or the first touch seen on a page that
    // did not say it had one.
    function touchFound() {
        body.classList.add('touch');
        window.dispatchEvent(new Event('resize'));
    }
    if (matchMedia('(any-pointer: coarse)').matches || navigator.maxTouchPoints > 0) {
        touchFound();
    } else {
        window.addEventListener('touchstart', touchFound, {once: true, passive: true});
    }

    for (const button of document.querySelectorAll('#controls button')) {
        const name = button.dataset.key;
        let timer = 0;
        const stop = () => {
            clearTimeout(timer);
            timer = 0;
        };
        button.addEventListener('pointerdown', (event) => {
            // The focus stays on the screen, and a held finger neither selects nor scrolls.
            event.preventDefault();
            if (event.button !== 0) {
                return;
            }
            stop();
            send(name);
            if (repeats.has(name)) {
                const again = () => {
                    send(name);
                    timer = setTimeout(again, repeatIntervalMs);
                };
                timer = setTimeout(again, repeatDelayMs);
            }
        });
        for (const end of ['pointerup', 'pointercancel', 'pointerleave']) {
            button.addEventListener(end, stop);
        }
        // Enter or Space on a focused key: one press. Clicks by pointer were sent on the way down.
        button.addEventListener('click', (event) => {
            if (event.detail === 0) {
                send(name);
            }
        });
        button.addEventListener('contextmenu', (event) => event.preventDefault());
    }

    // The game hears keys only while its screen has the focus: it starts there, and a click or
    // a tap on the screen brings it back.
    screen.focus({preventScroll: true});
    screen.addEventListener('pointerdown', () => screen.focus({preventScroll: true}));
    // A page button clicked with the pointer hands the focus back to the screen, so that keys
    // go on reaching the game; one worked by the keyboard keeps it, for the next Tab.
    for (const button of document.querySelectorAll('#tools button')) {
        button.addEventListener('click', (event) => {
            if (event.detail !== 0) {
                screen.focus({preventScroll: true});
            }
        });
    }
    // Full screen shows the screen and its keys alone: the screen takes the focus there.
    document.addEventListener('fullscreenchange', () => {
        if (document.fullscreenElement) {
            screen.focus({preventScroll: true});
        }
    });

    // The status line's words for screen readers: each new line is added to a polite log,
    // which keeps the last few.
    const keptLines = 4;
    let last = '';
    Module.onTextShown = (text) => {
        const line = text.replace(/\s+/g, ' ').trim();
        if (!line || line === last) {
            return;
        }
        last = line;
        const entry = document.createElement('p');
        entry.textContent = line;
        said.appendChild(entry);
        while (said.childElementCount > keptLines) {
            said.firstElementChild.remove();
        }
    };
})();
