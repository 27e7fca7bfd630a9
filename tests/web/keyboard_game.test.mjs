// A whole game with the keyboard only (the K letter): the chooser and the menus by keys, the
// scramble stopped by a key, the cursor walked with the arrows and tiles picked with Space;
// the status line and the grade are read out.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, startSession } from './browser.mjs';
import {
    boardGeometry, mainMenu, readBoard, solvingSwaps, waitForBoard, waitForChooser, waitForMenu,
    waitForStatus,
} from './game_screen.mjs';

test('a keyboard-only game is played to the end', async (t) => {
    const session = await startSession(t);
    const { page, errors } = await openGame(session, 'display=K&seed=11');
    const keys = page.keyboard;
    await keys.press('Space');  // leaves the title screen

    await waitForChooser(page);
    await keys.press('ArrowDown');
    await keys.press('Enter');
    await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu');
    await keys.press('Enter');  // START

    const whole = await waitForStatus(page, 'KEYBOARD:  PRESS ANY KEY TO CONTINUE');
    const cells = boardGeometry(whole, 4);
    await keys.press('Space');
    await waitForStatus(page, 'SCRAMBLING.. press any key to start');
    await keys.press('x');  // stops the scramble; play ignores it
    const played = await waitForStatus(page, 'KEYBOARD: Use Arrows, V, SpaceBar, <ESC>');
    const board = readBoard(played, whole, cells);
    assert.notDeepEqual(board, cells.map((_, i) => i), 'the board was not scrambled');

    // The cursor starts on the top-left tile.
    let at = { col: 0, row: 0 };
    const walkTo = async (place) => {
        const target = { col: place % 4, row: Math.floor(place / 4) };
        for (; at.col < target.col; ++at.col) await keys.press('ArrowRight');
        for (; at.col > target.col; --at.col) await keys.press('ArrowLeft');
        for (; at.row < target.row; ++at.row) await keys.press('ArrowDown');
        for (; at.row > target.row; --at.row) await keys.press('ArrowUp');
        await keys.press('Space');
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
    // A screen reader hears what the screen shows, in the order it shows it.
    const region = await page.evaluate(() => {
        const said = document.querySelector('#said');
        return { live: said.getAttribute('aria-live'),
            lines: [...said.children].map((line) => line.textContent) };
    });
    assert.equal(region.live, 'polite');
    assert.deepEqual(region.lines.slice(-3), [
        'YOU GOT IT', region.lines.at(-2), 'YOU GOT IT PRESS ANY KEY TO CONTINUE']);
    assert.match(region.lines.at(-2), /^YOUR GRADE IS :(A\+|A-|B\+|B-|C\+|C-|D\+|D-|Bad)$/);
    assert.deepEqual(errors, []);
});
