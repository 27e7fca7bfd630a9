// Touch: taps drive the chooser and the menus as left clicks, and a long press in play opens
// the main menu as the right button does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, screenPoint, startSession, waitForFrame } from './browser.mjs';
import {
    boardGeometry, mainMenu, menuAt, statusReads, tileCentre, waitForChooser, waitForMenu,
    waitForStatus, waitForTitle,
} from './game_screen.mjs';

async function tap(page, x, y) {
    const point = await screenPoint(page, x, y);
    await page.touchscreen.tap(point.x, point.y);
}

test('a long press opens the main menu', async (t) => {
    const session = await startSession(t, { touch: true });
    const { page, errors } = await openGame(session, 'display=V&seed=9');
    await waitForTitle(page);
    await page.tap('#press-key');  // a touch screen has no key for the title

    const chooser = await waitForChooser(page);
    await tap(page, chooser.line(1).x, chooser.line(1).y);
    const menu = await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu');
    await tap(page, menu.line(mainMenu.start).x, menu.line(mainMenu.start).y);
    const whole = await waitForStatus(page, 'MOUSE:  PRESS ANY BUTTON TO CONTINUE');
    const cells = boardGeometry(whole, 4);
    await tap(page, ...tileCentre(cells[0]));
    const playing = 'MOUSE: Use Left button,V, Right for MENU';
    const scrambling = 'SCRAMBLING.. press any button to start';
    const scrambleSeen = (f) => (statusReads(f, scrambling) || statusReads(f, playing)) && f;
    const frame = await waitForFrame(page, scrambleSeen, 'the scramble');
    if (statusReads(frame, scrambling)) {
        await tap(page, ...tileCentre(cells[0]));
    }
    assert.equal(menuAt(await waitForStatus(page, playing), mainMenu.len, mainMenu.count), null);

    // The finger stays down until the menu is there: the press itself must open it.
    const cdp = await session.context.newCDPSession(page);
    const point = await screenPoint(page, ...tileCentre(cells[6]));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu after a long press');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    assert.deepEqual(errors, []);
});
