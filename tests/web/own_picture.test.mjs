// A photo added through the page's file input becomes a picture in the chooser, and is still
// there after a reload.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, readPage, startSession, waitForState, waitLimit } from './browser.mjs';
import { textAt, waitForChooser, waitForTitle } from './game_screen.mjs';
import { drawPhoto } from './photos.mjs';

async function chooserLines(page) {
    const menu = await waitForChooser(page);
    const frame = await readPage(page);
    const lines = [...Array(menu.count).keys()];
    const shows = (name) => lines.some((line) => textAt(frame, name, menu.top + 6 + 10 * line));
    return { menu, shows };
}

test('an own picture appears in the chooser and survives a reload', async (t) => {
    const session = await startSession(t);
    const { page, errors } = await openGame(session, 'display=V&seed=5');
    const photo = Buffer.from(await page.evaluate(drawPhoto));
    const file = { name: 'beach.png', mimeType: 'image/png', buffer: photo };
    await page.setInputFiles('#add-picture', file);
    const settled = () =>
        document.body.dataset.added || document.querySelector('#message').textContent;
    await page.waitForFunction(settled, null, { timeout: waitLimit });
    assert.equal(await page.locator('#message').textContent(), '');
    assert.equal(await page.evaluate(() => document.body.dataset.added), 'BEACH.GRF');

    await waitForTitle(page);
    await page.keyboard.press('Space');
    const before = await chooserLines(page);
    assert.ok(before.shows('BEACH'), 'the new picture is not in the chooser');
    assert.ok(before.shows('BALLOONS'), 'the bundled pictures are gone from the chooser');

    await page.reload();
    await waitForState(page, 'running');
    await waitForTitle(page);
    await page.keyboard.press('Space');
    const after = await chooserLines(page);
    assert.ok(after.shows('BEACH'), 'the new picture is gone after a reload');
    assert.equal(after.menu.count, before.menu.count);
    assert.deepEqual(errors, []);
});
