// A whole game with the mouse: a picture chosen, START, the scramble stopped, the board read
// off the screen and put together with clicks, until the game says the picture is whole.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
    clickPagePoint, openGame, readPage, screenPoint, startSession, waitForFrame,
} from './browser.mjs';
import {
    boardGeometry, clickLine, mainMenu, readBoard, solvingSwaps, statusReads,
    tileCentre, waitForBoard, waitForChooser, waitForMenu, waitForStatus,
} from './game_screen.mjs';

test('a mouse game is played to the end', async (t) => {
    const session = await startSession(t);
    for (const letter of ['V', 'C']) {
        await t.test(letter, () => playMouseGame(session, letter));
    }
});

async function playMouseGame(session, letter) {
    const { page, errors } = await openGame(session, `display=${letter}&seed=7`);
    await page.keyboard.press('Space');  // the title screen waits for a key

    const chooser = await waitForChooser(page);
    await clickLine(page, chooser, 1);  // the first picture
    const menu = await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu');
    await clickLine(page, menu, mainMenu.start);

    // The whole picture waits for a click before it is cut up: the board as it must end.
    const whole = await waitForStatus(page, 'MOUSE:  PRESS ANY BUTTON TO CONTINUE');
    const cells = boardGeometry(whole, 4);
    assert.deepEqual(readBoard(whole, whole, cells), cells.map((_, i) => i));
    await clickPagePoint(page, ...tileCentre(cells[5]));
    // The scramble runs until a button of its own goes down. On a display with a second page
    // the click that ended the notice is over before the board is copied there, so its release
    // never stops the scramble; on a one-page display it may come after the record is
    // cleared, as a new event that does. The button is held until play has begun, so that its
    // release is the first pick of play either way.
    const scrambling = 'SCRAMBLING.. press any button to start';
    const playing = 'MOUSE: Use Left button,V, Right for MENU';
    if (letter === 'C') {
        const scrambleSeen = (frame) => statusReads(frame, scrambling) || statusReads(frame, playing);
        await waitForFrame(page, scrambleSeen, 'the scramble');
    } else {
        await waitForStatus(page, scrambling);
        await page.waitForTimeout(1000);
        assert.ok(statusReads(await readPage(page), scrambling), 'the notice\'s click stopped the scramble');
    }
    const first = 0;
    const point = await screenPoint(page, ...tileCentre(cells[first]));
    await page.mouse.move(point.x, point.y);
    await page.mouse.down();
    const played = await waitForStatus(page, playing);
    await page.mouse.up();
    let board = readBoard(played, whole, cells);
    assert.deepEqual([...board].sort((a, b) => a - b), cells.map((_, i) => i), 'a tile is missing');
    assert.notDeepEqual(board, cells.map((_, i) => i), 'the board was not scrambled');

    // Finish the first pick: the place that holds the first place's tile.
    const partner = board.indexOf(first);
    await clickPagePoint(page, ...tileCentre(cells[partner]));
    [board[first], board[partner]] = [board[partner], board[first]];
    await waitForBoard(page, whole, cells, board);

    for (const [a, b] of solvingSwaps(board)) {
        await clickPagePoint(page, ...tileCentre(cells[a]));
        await clickPagePoint(page, ...tileCentre(cells[b]));
        [board[a], board[b]] = [board[b], board[a]];
        if (!board.every((tile, place) => tile === place)) {
            await waitForBoard(page, whole, cells, board);
        }
    }
    const solved = await waitForStatus(page, 'YOU GOT IT  PRESS ANY BUTTON TO CONTINUE');
    assert.deepEqual(readBoard(solved, whole, cells), cells.map((_, i) => i));
    assert.deepEqual(errors, []);
}
