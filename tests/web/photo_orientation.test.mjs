// A portrait photo turned by its EXIF orientation comes out upright, and a CMYK photo in its
// true colours, when added through the page, as on the desktop. The fixtures are made by
// craft-photos (build/debug/tests/photos/craft-photos DIR): the left half of each photo is
// red, the right half blue; the portrait is stored lying on its side.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openGame, startSession, waitLimit } from './browser.mjs';

const fixtures = path.join(path.dirname(fileURLToPath(import.meta.url)), 'fixtures');

// Catches the pixels the page hands to the game's conversion, then lets it go on. Put in place
// before each photo, as the runtime replaces the function by itself on its first call.
function watchConversion() {
    const convert = window._vorlan_add_picture;
    window._vorlan_add_picture = (rgba, width, height, name) => {
        const at = (x, y) => Array.from(HEAPU8.subarray(rgba + 4 * (y * width + x),
                                                        rgba + 4 * (y * width + x) + 3));
        window.handedOver = {
            width, height,
            top: at(width >> 1, height >> 2), bottom: at(width >> 1, (3 * height) >> 2),
            left: at(width >> 2, height >> 1), right: at((3 * width) >> 2, height >> 1),
        };
        return convert(rgba, width, height, name);
    };
}

const reddish = ([r, , b]) => r > 150 && b < 60;
const bluish = ([r, , b]) => b > 150 && r < 60;

async function addPhoto(page, name) {
    await page.evaluate(() => {
        delete window.handedOver;
        delete document.body.dataset.added;
    });
    await page.evaluate(watchConversion);
    const buffer = await readFile(path.join(fixtures, name));
    await page.setInputFiles('#add-picture', { name, mimeType: 'image/jpeg', buffer });
    const settled = () =>
        document.body.dataset.added || document.querySelector('#message').textContent;
    await page.waitForFunction(settled, null, { timeout: waitLimit });
    assert.equal(await page.locator('#message').textContent(), '');
    const handed = await page.evaluate(() => window.handedOver);
    assert.ok(handed, `no pixels handed over for ${name}`);
    return handed;
}

test('a portrait photo stands up and a CMYK photo keeps its colours', async (t) => {
    const session = await startSession(t);
    const { page, errors } = await openGame(session, 'display=V&seed=5');
    await page.waitForFunction(() => typeof window._vorlan_add_picture === 'function');

    const portrait = await addPhoto(page, 'portrait-exif6.jpg');
    assert.ok(portrait.width < portrait.height, `lying on its side: ${JSON.stringify(portrait)}`);
    assert.ok(reddish(portrait.top) && bluish(portrait.bottom), JSON.stringify(portrait));

    const cmyk = await addPhoto(page, 'cmyk-adobe.jpg');
    assert.ok(reddish(cmyk.left) && bluish(cmyk.right), JSON.stringify(cmyk));
    assert.deepEqual(errors, []);
});
