// The page by the keyboard alone: the game hears keys while its screen has the focus, Tab and
// Shift+Tab walk between the screen and the page's controls without the game hearing them,
// the focus shows wherever it is, and a button and a display link work from the keyboard.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, startSession, waitForState } from './browser.mjs';
import { readPage, statusReads, waitForChooser, waitForTitle } from './game_screen.mjs';

const focused = (page) => page.evaluate(() => {
    const element = document.activeElement;
    // The file input is shown through its label, which shows its focus.
    const shown = element.id === 'add-picture'
        ? document.querySelector('label[for="add-picture"]') : element;
    const style = getComputedStyle(shown);
    return {
        id: element.id,
        tag: element.tagName,
        text: element.textContent.trim(),
        href: element.getAttribute('href'),
        outlined: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
    };
});

// Presses `key` until `wanted(focus)` holds; every stop on the way must show its focus.
async function tabTo(page, key, wanted, what) {
    for (let i = 0; i < 30; ++i) {
        await page.keyboard.press(key);
        const focus = await focused(page);
        assert.ok(focus.tag !== 'BODY', `${key} left the focus nowhere on the way to ${what}`);
        assert.ok(focus.outlined, `the focus on ${focus.tag} "${focus.text}" does not show`);
        if (wanted(focus)) return focus;
    }
    throw new Error(`${key} never reached ${what}`);
}

test('Tab walks the page, and its buttons and links work by the keyboard', async (t) => {
    const session = await startSession(t);
    const { page, errors } = await openGame(session, 'display=V&seed=5');
    await waitForTitle(page);
    assert.equal((await focused(page)).id, 'screen', 'the screen does not start with the focus');
    assert.deepEqual(await page.evaluate(() => {
        const screen = document.querySelector('#screen');
        return [screen.getAttribute('role'), screen.getAttribute('aria-label')];
    }), ['application', 'VORLAN game screen']);

    // Tab leaves the screen and the title goes on waiting: the game never heard it.
    await page.keyboard.press('Tab');
    assert.notEqual((await focused(page)).id, 'screen');
    await page.waitForTimeout(300);
    await waitForTitle(page);
    // Keys away from the screen are the page's, not the game's.
    await page.keyboard.press('x');
    await page.waitForTimeout(300);
    await waitForTitle(page);
    await tabTo(page, 'Shift+Tab', (f) => f.id === 'screen', 'the screen');
    await tabTo(page, 'Shift+Tab', (f) => f.id === 'fullscreen', 'the full-screen button');

    // Space on the button: the screen and its keys go full screen, and the screen has the keys.
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.fullscreenElement?.id === 'main');
    await page.waitForFunction(() => document.activeElement.id === 'screen');
    await page.keyboard.press('Enter');
    await waitForChooser(page);
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => !document.fullscreenElement);

    // A display link by Enter: the page starts again on EGA.
    await tabTo(page, 'Shift+Tab', (f) => f.text === 'EGA', 'the EGA link');
    await Promise.all([page.waitForURL(/display=E/), page.keyboard.press('Enter')]);
    await waitForState(page, 'running');
    await waitForTitle(page);
    const frame = await readPage(page);
    assert.equal(frame.height, 350, 'not the EGA screen');
    assert.ok(!statusReads(frame, 'GRAPHICS ERROR'));
    assert.deepEqual(errors, []);
});

test('the error line moves nothing on the page', async (t) => {
    const session = await startSession(t);
    const { page } = await openGame(session, 'display=V&seed=5');
    const boxOf = () => page.evaluate(() => {
        const r = document.querySelector('#screen').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];
    });
    const before = await boxOf();
    await page.setInputFiles('#add-picture',
        { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('not a photo') });
    await page.waitForFunction(() => document.querySelector('#message').textContent !== '');
    await page.waitForTimeout(200);
    assert.deepEqual(await boxOf(), before);
});
