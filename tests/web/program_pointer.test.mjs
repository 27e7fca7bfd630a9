// The page cannot move the real pointer where the program puts its own: a menu opened in
// mouse mode keeps its highlight, with the pointer on it, until the player moves the mouse,
// and then the pointer moves on from where the program put it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, readPage, screenPoint, startSession, waitForFrame } from './browser.mjs';
import { menuAt, waitForChooser } from './game_screen.mjs';
import { pixel } from './browser.mjs';

// The highlighted line of the picture chooser, found right of its text, where only the
// highlight puts ink.
function highlightedLine(frame, count) {
    for (const len of [9, 12]) {
        const menu = menuAt(frame, len, count);
        if (!menu) continue;
        const ink = pixel(frame, menu.left, menu.top);
        const lit = [];
        for (let line = 0; line < count; ++line) {
            if (pixel(frame, menu.left + 7 + 8 * Math.max(len, 8), menu.line(line).y) === ink) {
                lit.push(line);
            }
        }
        return lit.length === 1 ? lit[0] : lit;
    }
    return null;
}

test('a menu keeps the highlight where the program put the pointer until the mouse moves',
    async (t) => {
        const session = await startSession(t);
        const { page, errors } = await openGame(session, 'display=V&seed=3');
        // The real pointer rests far below the line the chooser will highlight.
        const far = await screenPoint(page, 320, 330);
        await page.mouse.move(far.x, far.y);
        await page.keyboard.press('Space');  // the title screen waits for a key
        const chooser = await waitForChooser(page);
        const first = highlightedLine(await readPage(page), chooser.count);
        assert.equal(typeof first, 'number');
        await page.waitForTimeout(500);
        assert.equal(highlightedLine(await readPage(page), chooser.count), first);

        // A small movement moves the program's pointer a little from where it put it.
        await page.mouse.move(far.x, far.y + 4, { steps: 2 });
        await page.waitForTimeout(500);
        const line = highlightedLine(await readPage(page), chooser.count);
        assert.ok(Math.abs(line - first) <= 1, `the highlight went from ${first} to ${line}`);
        assert.deepEqual(errors, []);
    });
