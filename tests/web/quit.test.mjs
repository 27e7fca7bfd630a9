// Quitting ends the program on the page with a "Play again" button, which starts a new game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, startSession, waitForState } from './browser.mjs';
import {
    clickLine, mainMenu, quitMenu, waitForChooser, waitForMenu, waitForTitle,
} from './game_screen.mjs';

test('quit shows Play again, which starts the game anew', async (t) => {
    const session = await startSession(t);
    const { page, errors } = await openGame(session, 'display=V&seed=3');
    const playAgain = page.locator('#play-again');
    assert.equal(await playAgain.isVisible(), false, 'Play again shows while the game runs');

    await waitForTitle(page);
    await page.keyboard.press('Space');
    await clickLine(page, await waitForChooser(page), 1);
    const menu = await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu');
    await clickLine(page, menu, mainMenu.quit);
    const quitting = await waitForMenu(page, quitMenu.len, quitMenu.count, 'the quit menu');
    await clickLine(page, quitting, quitMenu.exit);
    // The title screen comes back and waits for a key before the program ends.
    await waitForTitle(page);
    await page.keyboard.press('Space');
    await waitForState(page, 'ended');
    assert.equal(await playAgain.isVisible(), true);
    assert.equal(await page.locator('#message').textContent(), '');

    await playAgain.click();
    await waitForState(page, 'running');
    assert.equal(await playAgain.isVisible(), false);
    assert.deepEqual(errors, []);
});
