// A game pad in the browser, made up by the page's own Gamepad API: in keyboard mode its d-pad
// moves and A picks, so a swap is played and B opens the menu; in mouse mode it is the mouse.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, startSession } from './browser.mjs';
import {
    boardGeometry, mainMenu, readBoard, readPage, waitForBoard, waitForChooser, waitForMenu,
    waitForStatus, waitForTitle,
} from './game_screen.mjs';

// Runs before the page's scripts: one pad in the standard layout that the test holds.
function fakePad() {
    const pad = {
        id: 'Test pad (STANDARD GAMEPAD)',
        index: 0,
        connected: true,
        mapping: 'standard',
        timestamp: 0,
        axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    navigator.getGamepads = () => [pad, null, null, null];
    window.testPad = {
        connect() {
            const event = new Event('gamepadconnected');
            event.gamepad = pad;
            window.dispatchEvent(event);
        },
        set(button, down) {
            pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
            pad.timestamp = performance.now();
        },
        stick(x, y) {
            pad.axes[0] = x;
            pad.axes[1] = y;
            pad.timestamp = performance.now();
        },
    };
}

const A = 0;
const B = 1;
const dpadDown = 13;
const dpadRight = 15;

// A press long enough for a frame or two of the game to see it, and never a repeat.
async function press(page, button) {
    await page.evaluate((b) => window.testPad.set(b, true), button);
    await page.waitForTimeout(120);
    await page.evaluate((b) => window.testPad.set(b, false), button);
    await page.waitForTimeout(60);
}

test('a game pad plays in keyboard mode and works the mouse in mouse mode', async (t) => {
    const session = await startSession(t);
    await session.context.addInitScript(fakePad);

    await t.test('keyboard mode: moves, a swap and the menu', async () => {
        const { page, errors } = await openGame(session, 'display=K&seed=11');
        await waitForTitle(page);
        await page.evaluate(() => window.testPad.connect());
        await press(page, A);  // any key for the title
        await waitForChooser(page);
        await press(page, dpadDown);
        await press(page, A);
        await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu');
        await press(page, A);  // START
        const whole = await waitForStatus(page, 'KEYBOARD:  PRESS ANY KEY TO CONTINUE');
        const cells = boardGeometry(whole, 4);
        await press(page, A);
        await waitForStatus(page, 'SCRAMBLING.. press any key to start');
        // The key that stops the shuffle stays for play, as a keyboard's does: A picks the
        // top-left tile, then the pad moves right and A swaps the two.
        await press(page, A);
        const played = await waitForStatus(page, 'KEYBOARD: Use Arrows, V, SpaceBar, <ESC>');
        const board = readBoard(played, whole, cells);
        await press(page, dpadRight);
        await press(page, A);
        [board[0], board[1]] = [board[1], board[0]];
        await waitForBoard(page, whole, cells, board);

        await press(page, B);
        await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu from play');
        await press(page, B);  // and out of it again
        await waitForStatus(page, 'KEYBOARD: Use Arrows, V, SpaceBar, <ESC>');
        assert.deepEqual(errors, []);
    });

    await t.test('mouse mode: the stick moves the pointer and A clicks', async () => {
        const { page, errors } = await openGame(session, 'display=V&seed=11');
        await waitForTitle(page);
        await page.evaluate(() => window.testPad.connect());
        await press(page, A);  // the title waits for a key, which A gives
        const chooser = await waitForChooser(page);
        // The pointer starts on the first line (the title line); the stick takes it down.
        // The highlight's last row lies below the text, all in the ink colour.
        const highlighted = (frame) => {
            for (let line = 0; line < chooser.count; ++line) {
                const y = chooser.top + 6 + 10 * line + 8;
                if (readPixel(frame, chooser.line(line).x, y) !== readPixel(frame,
                    chooser.left + 1, y)) return line;
            }
            return -1;
        };
        const first = highlighted(await readPage(page));
        await page.evaluate(() => window.testPad.stick(0, 1));
        let frame;
        for (let i = 0; i < 100; ++i) {
            frame = await readPage(page);
            if (highlighted(frame) > first) break;
            await page.waitForTimeout(20);
        }
        await page.evaluate(() => window.testPad.stick(0, 0));
        assert.ok(highlighted(frame) > first,
            `the stick did not move the highlight down from line ${first}`);
        await press(page, A);
        await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu');
        await press(page, A);  // START, under the pointer
        await waitForStatus(page, 'MOUSE:  PRESS ANY BUTTON TO CONTINUE');
        assert.deepEqual(errors, []);
    });
});

function readPixel(frame, x, y) {
    const at = (y * frame.width + x) * 3;
    return (frame.rgb[at] << 16) | (frame.rgb[at + 1] << 8) | frame.rgb[at + 2];
}
