// The page as a web app: pictures kept one record each so that two tabs keep both, offline play
// from the service worker's cache, installability, and picture files going out and back in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, readPage, startSession, waitForState, waitLimit } from './browser.mjs';
import { mainMenu, textAt, waitForChooser, waitForMenu, waitForStatus, waitForTitle } from './game_screen.mjs';
import { addPhoto } from './photos.mjs';

// The names the chooser shows, in its order (line 0 is its title).
async function chooserNames(page, candidates) {
    const menu = await waitForChooser(page);
    const frame = await readPage(page);
    const names = [];
    // Longest first: MEADOW is also the start of MEADOW1.
    const longestFirst = [...candidates].sort((a, b) => b.length - a.length);
    for (let line = 1; line < menu.count; ++line) {
        const name = longestFirst.find((candidate) => textAt(frame, candidate, menu.top + 6 + 10 * line));
        names.push(name ?? '?');
    }
    return names;
}

const bundled = ['BALLOONS', 'CITY', 'FRUIT', 'HARBOUR', 'MOUNTAIN', 'PARROT', 'REEF', 'VORLAN'];

async function listed(page) {
    return page.$$eval('#picture-list li', (items) => items.map((item) => item.dataset.name));
}

async function openChooser(page) {
    await waitForTitle(page);
    // Keys reach the game while its screen has the focus; after the page's own buttons a
    // player gives it back by Tab or a click, as here.
    await page.focus('#screen');
    await page.keyboard.press('Space');
}

test('two tabs adding pictures keep both, and each chooser lists both', async (t) => {
    const session = await startSession(t);
    const { page: first, errors } = await openGame(session, 'display=K&seed=3');
    const second = await session.context.newPage();
    second.on('pageerror', (error) => errors.push(error.message));
    await second.goto(session.site.url + '?display=K&seed=4');
    await waitForState(second, 'running');

    assert.equal(await addPhoto(first, 'meadow.png', 0), 'MEADOW.GRF');
    // The second tab never saw the first one's picture: its name is taken all the same.
    const secondName = await addPhoto(second, 'meadow.png', 1);
    assert.notEqual(secondName, 'MEADOW.GRF');
    await assert.rejects(addPhoto(second, 'again.png', 0), /meadow\.png|again\.png.*already.*MEADOW\.GRF/);

    // The first tab's chooser reads the pictures afresh, without a reload.
    await openChooser(first);
    const candidates = [...bundled, 'MEADOW', secondName.slice(0, -4)];
    const names = await chooserNames(first, candidates);
    assert.ok(names.includes('MEADOW') && names.includes(secondName.slice(0, -4)),
              'the chooser lacks one of the two: ' + names.join(' '));
    await first.waitForFunction(() => document.querySelectorAll('#picture-list li').length === 2,
                                null, { timeout: waitLimit });
    assert.deepEqual((await listed(first)).sort(), ['MEADOW.GRF', secondName].sort());

    await first.reload();
    await waitForState(first, 'running');
    await openChooser(first);
    const afterReload = await chooserNames(first, candidates);
    assert.deepEqual(afterReload, names);
    assert.deepEqual(errors, []);
});

test('with the network cut, a reload plays from the cache', async (t) => {
    const session = await startSession(t);
    const { page, errors } = await openGame(session, 'display=K&seed=2');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: waitLimit });
    await session.context.setOffline(true);
    try {
        await page.reload();
        await waitForState(page, 'running');
        await openChooser(page);
        assert.deepEqual(await chooserNames(page, bundled), bundled);
    } finally {
        await session.context.setOffline(false);
    }
    assert.deepEqual(errors, []);
});

test('Chromium finds nothing that keeps the page from being installed', async (t) => {
    const session = await startSession(t);
    const { page } = await openGame(session);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: waitLimit });
    const manifest = await page.evaluate(async () => {
        const response = await fetch(document.querySelector('link[rel=manifest]').href);
        return response.json();
    });
    assert.equal(manifest.display, 'standalone');
    assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`),
                     ['192x192 any', '512x512 any', '512x512 maskable', 'any any']);
    const cdp = await session.context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
});

test('a picture downloaded from the page and imported again plays', async (t) => {
    const session = await startSession(t);
    const { page, errors } = await openGame(session, 'display=K&seed=7');
    assert.equal(await addPhoto(page, 'beach.png'), 'BEACH.GRF');
    await page.waitForSelector('#picture-list li[data-name="BEACH.GRF"]');

    const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.click('#picture-list li[data-name="BEACH.GRF"] button:text("Download")'),
    ]);
    assert.equal(download.suggestedFilename(), 'BEACH.GRF');
    const picture = await download.createReadStream().then(async (stream) => {
        const chunks = [];
        for await (const chunk of stream) chunks.push(chunk);
        return Buffer.concat(chunks);
    });

    // Deleting asks first; saying no keeps the picture.
    const answers = [false, true];
    page.on('dialog', (dialog) => (answers.shift() ? dialog.accept() : dialog.dismiss()));
    const deleteButton = '#picture-list li[data-name="BEACH.GRF"] button:text("Delete")';
    await page.click(deleteButton);
    await page.waitForTimeout(300);
    assert.deepEqual(await listed(page), ['BEACH.GRF']);
    await page.click(deleteButton);
    await page.waitForFunction(() => document.querySelectorAll('#picture-list li').length === 0);
    assert.match(await page.locator('#notice').textContent(), /BEACH\.GRF was deleted/);

    const importFile = async (name, buffer) => {
        await page.evaluate(() => {
            delete document.body.dataset.imported;
            document.querySelector('#message').textContent = '';
        });
        await page.setInputFiles('#import-picture', { name, mimeType: 'application/octet-stream', buffer });
        await page.waitForFunction(
            () => document.body.dataset.imported || document.querySelector('#message').textContent,
            null, { timeout: waitLimit });
        return {
            imported: await page.evaluate(() => document.body.dataset.imported),
            notice: await page.locator('#notice').textContent(),
            message: await page.locator('#message').textContent(),
        };
    };
    // What the game's reader refuses never reaches the pictures, and the message names the file.
    const damaged = Buffer.from(picture);
    damaged[56] ^= 0x5a;  // check_1, which the check chain decides
    const refusals = [
        { name: 'BEACH.GRF', buffer: damaged, said: /^BEACH\.GRF was not added: it fails the picture check/ },
        { name: 'BEACH.GRF', buffer: picture.subarray(0, 200), said: /^BEACH\.GRF was not added: it is not a whole/ },
        { name: 'SEA.GRF', buffer: picture, said: /^SEA\.GRF was not added: it fails the picture check/ },
        { name: 'beach.png', buffer: picture, said: /^beach\.png was not added: it is not a picture file/ },
        { name: 'A.B.GRF', buffer: picture, said: /^A\.B\.GRF was not added: it is not a picture file/ },
    ];
    for (const refusal of refusals) {
        const result = await importFile(refusal.name, refusal.buffer);
        assert.equal(result.imported, undefined, refusal.name);
        assert.match(result.message, refusal.said);
    }
    assert.deepEqual(await listed(page), []);

    const back = await importFile('beach.grf', picture);
    assert.equal(back.imported, 'BEACH.GRF');
    assert.equal(back.notice, 'BEACH.GRF was added to your pictures.');
    await page.waitForSelector('#picture-list li[data-name="BEACH.GRF"]');
    const again = await importFile('BEACH.GRF', picture);
    assert.match(again.message, /^BEACH\.GRF was not added: it is already among the pictures, as BEACH\.GRF/);

    // Picked in the chooser and started, the game draws it and waits for a key, as it does for
    // a sound picture; a picture failing its check would have ended the game.
    await openChooser(page);
    const names = await chooserNames(page, [...bundled, 'BEACH']);
    const line = names.indexOf('BEACH') + 1;
    assert.ok(line > 0, 'BEACH is not in the chooser: ' + names.join(' '));
    for (let i = 0; i < line; ++i) await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu');
    await page.keyboard.press('Enter');
    await waitForStatus(page, 'KEYBOARD:  PRESS ANY KEY TO CONTINUE');
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    assert.deepEqual(errors, []);
});

test('pictures kept by the old whole-folder store are taken over once', async (t) => {
    const session = await startSession(t);
    const { page, errors } = await openGame(session, 'display=K&seed=8');
    // The folder as the old store kept it: a copy of a bundled picture and one of the player's
    // own (the same picture under a name the check accepts).
    const reef = await page.evaluate(() => Array.from(FS.readFile('/pictures/REEF.GRF')));
    await page.evaluate((bytes) => new Promise((resolve, reject) => {
        const request = indexedDB.open('/pictures', 21);
        request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA');
        request.onsuccess = () => {
            const database = request.result;
            const transaction = database.transaction('FILE_DATA', 'readwrite');
            const store = transaction.objectStore('FILE_DATA');
            store.put({ timestamp: new Date(), mode: 16877 }, '/pictures');
            for (const name of ['REEF.GRF', 'REAL.GRF']) {
                store.put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes) },
                          '/pictures/' + name);
            }
            transaction.oncomplete = () => {
                database.close();
                resolve();
            };
            transaction.onerror = () => reject(transaction.error);
        };
        request.onerror = () => reject(request.error);
    }), reef);

    await page.reload();
    await waitForState(page, 'running');
    await page.waitForSelector('#picture-list li[data-name="REAL.GRF"]');
    assert.deepEqual(await listed(page), ['REAL.GRF']);
    const left = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
    assert.deepEqual(left, ['vorlan']);
    await openChooser(page);
    assert.ok((await chooserNames(page, [...bundled, 'REAL'])).includes('REAL'));
    assert.deepEqual(errors, []);
});
