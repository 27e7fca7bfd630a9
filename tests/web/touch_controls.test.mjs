// The on-screen keys of a phone, upright and on its side: a whole game in keyboard mode by them
// alone, the way from MOUSE to KEYBOARD and back by touch, the title answered in full screen,
// a press that slides on a menu, and a screen and keys made for a finger.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
    openGame, phoneLandscape, phonePortrait, screenPoint, startSession, waitForFrame,
} from './browser.mjs';
import {
    boardGeometry, mainMenu, menuAt, readBoard, readPage, solvingSwaps, statusReads, waitForBoard,
    waitForChooser, waitForMenu, waitForStatus, waitForTitle,
} from './game_screen.mjs';

// A tap on one of the on-screen keys.
const key = (page, name) => page.tap(name === 'space'
    ? '#actions [data-key="space"]' : `#controls [data-key="${name}"]`);

async function tapScreen(page, x, y) {
    const point = await screenPoint(page, x, y);
    await page.touchscreen.tap(point.x, point.y);
}

// The boxes of the screen and of every control a finger is meant to hit, in CSS pixels.
async function boxes(page) {
    return page.evaluate(() => {
        const box = (element) => {
            const r = element.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                width: r.width, height: r.height };
        };
        const controls = [...document.querySelectorAll(
            '#controls button, header a, header button, header .button')]
            .map((element) => ({ name: element.textContent.trim(), ...box(element) }));
        return { screen: box(document.querySelector('#screen')), controls,
            viewport: { width: innerWidth, height: innerHeight } };
    });
}

function overlaps(a, b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

for (const [orientation, phone] of [['portrait', phonePortrait], ['landscape', phoneLandscape]]) {
    test(`a phone held ${orientation}: keys for a finger, and a keyboard game by them alone`,
        async (t) => {
            const session = await startSession(t, { phone });
            const { page, errors } = await openGame(session, 'display=K&seed=11');
            await waitForTitle(page);

            const { screen, controls, viewport } = await boxes(page);
            assert.ok(controls.length >= 13, `only ${controls.length} controls`);
            for (const control of controls) {
                assert.ok(control.width >= 44 && control.height >= 44,
                    `"${control.name}" is ${control.width} x ${control.height} CSS px`);
                assert.ok(!overlaps(control, screen), `"${control.name}" covers the screen`);
            }
            assert.equal(screen.width * 3, screen.height * 4, 'the screen is not 4:3');
            if (orientation === 'landscape') {
                // As tall as the phone, but for the focus ring's room.
                assert.ok(screen.top >= 0 && screen.bottom <= viewport.height);
                assert.ok(screen.height >= viewport.height - 6,
                    `the screen is ${screen.height} of ${viewport.height} CSS px high`);
                const pad = controls.filter((c) => c.name.length === 1);
                assert.ok(pad.every((c) => c.left >= screen.right), 'the pad is not beside it');
            } else {
                assert.ok(screen.width >= viewport.width - 10,
                    `the screen is ${screen.width} of ${viewport.width} CSS px wide`);
                const keys = controls.filter((c) => c.top > screen.top);
                assert.ok(keys.length >= 13 && keys.every((c) => c.top >= screen.bottom),
                    'the keys are not below the screen');
            }

            await key(page, 'any');  // leaves the title screen
            await waitForChooser(page);
            await key(page, 'down');
            await key(page, 'space');
            await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu');
            await key(page, 'space');  // START
            const whole = await waitForStatus(page, 'KEYBOARD:  PRESS ANY KEY TO CONTINUE');
            const cells = boardGeometry(whole, 4);
            await key(page, 'any');
            await waitForStatus(page, 'SCRAMBLING.. press any key to start');
            await key(page, 'any');  // stops the scramble; play ignores it
            const played = await waitForStatus(page, 'KEYBOARD: Use Arrows, V, SpaceBar, <ESC>');
            const board = readBoard(played, whole, cells);
            assert.notDeepEqual(board, cells.map((_, i) => i), 'the board was not scrambled');

            // The cursor walks the diagonals first, as the pad's corner keys move it.
            let at = { col: 0, row: 0 };
            const walkTo = async (place) => {
                const target = { col: place % 4, row: Math.floor(place / 4) };
                const diagonals = { '1,1': 'pgdn', '-1,-1': 'home', '1,-1': 'pgup', '-1,1': 'end' };
                for (;;) {
                    const dx = Math.sign(target.col - at.col);
                    const dy = Math.sign(target.row - at.row);
                    if (dx === 0 && dy === 0) break;
                    const name = diagonals[`${dx},${dy}`]
                        ?? (dx > 0 ? 'right' : dx < 0 ? 'left' : dy > 0 ? 'down' : 'up');
                    await key(page, name);
                    at = { col: at.col + dx, row: at.row + dy };
                }
                await key(page, 'space');
            };
            for (const [a, b] of solvingSwaps(board)) {
                await walkTo(a);
                await walkTo(b);
                [board[a], board[b]] = [board[b], board[a]];
                if (!board.every((tile, place) => tile === place)) {
                    await waitForBoard(page, whole, cells, board);
                }
            }
            const solved = await waitForStatus(page, 'YOU GOT IT  PRESS ANY KEY TO CONTINUE');
            assert.deepEqual(readBoard(solved, whole, cells), cells.map((_, i) => i));
            await key(page, 'any');
            await waitForChooser(page);
            assert.deepEqual(errors, []);
        });
}

test('MOUSE to KEYBOARD and back by touch alone, and a press that slides on a menu',
    async (t) => {
        const session = await startSession(t, { phone: phoneLandscape });
        const { page, errors } = await openGame(session, 'display=V&seed=4');
        await waitForTitle(page);
        await key(page, 'any');
        const chooser = await waitForChooser(page);
        await tapScreen(page, chooser.line(1).x, chooser.line(1).y);
        let menu = await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu');

        // Down on START, slide to MOUSE, lift: MOUSE is picked, not START.
        const cdp = await session.context.newCDPSession(page);
        const touch = async (type, line) => {
            const point = line === undefined
                ? null : await screenPoint(page, menu.line(line).x, menu.line(line).y);
            await cdp.send('Input.dispatchTouchEvent',
                { type, touchPoints: point ? [point] : [] });
        };
        await touch('touchStart', mainMenu.start);
        for (const line of [1, 3, 5, 6]) {
            await touch('touchMove', line);
            await page.waitForTimeout(30);
        }
        await touch('touchEnd');
        const mouseMenu = await waitForMenu(page, 12, 2, 'the mouse menu');
        await tapScreen(page, mouseMenu.line(0).x, mouseMenu.line(0).y);  // KEYBOARD
        await waitForStatus(page, 'KEYBOARD: Use Arrows, V, SpaceBar, <ESC>');
        menu = await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu by keys');

        // In keyboard mode taps do nothing; the on-screen keys lead back to MOUSE.
        await tapScreen(page, menu.line(mainMenu.start).x, menu.line(mainMenu.start).y);
        await page.waitForTimeout(300);
        assert.ok(menuAt(await readPage(page), mainMenu.len, mainMenu.count),
            'a tap left the menu in keyboard mode');
        await key(page, 'space');  // MOUSE, still highlighted
        await waitForMenu(page, 12, 2, 'the mouse menu by keys');
        await key(page, 'down');
        await key(page, 'space');
        await waitForStatus(page, 'MOUSE: Use Left button,V, Right for MENU');
        menu = await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu by touch');
        await tapScreen(page, menu.line(mainMenu.start).x, menu.line(mainMenu.start).y);
        await waitForStatus(page, 'MOUSE:  PRESS ANY BUTTON TO CONTINUE');
        assert.deepEqual(errors, []);
    });

test('in full screen the on-screen keys answer the title', async (t) => {
    const session = await startSession(t, { phone: phonePortrait });
    const { page, errors } = await openGame(session, 'display=V&seed=2');
    await waitForTitle(page);
    await page.tap('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement?.id === 'main');
    const shown = await page.evaluate(() => {
        const keyBox = document.querySelector('#press-key').getBoundingClientRect();
        const screenBox = document.querySelector('#screen').getBoundingClientRect();
        return { key: keyBox.height, screen: screenBox.width, width: innerWidth };
    });
    assert.ok(shown.key >= 44, 'the keys are hidden in full screen');
    assert.ok(shown.screen >= shown.width - 10, 'the screen does not fill the width');
    await page.tap('#press-key');
    await waitForChooser(page);
    const frame = await waitForFrame(page, (f) => !statusReads(f, 'PRESS A KEY') && f, 'chooser');
    assert.ok(frame);
    assert.deepEqual(errors, []);
});
