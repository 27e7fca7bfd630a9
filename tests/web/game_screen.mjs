// Reading the game's screen from the page's pixels: menus, the status line in the game's own
// font, the board's tiles; and waiting for them.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { clickPagePoint, pixel, readPage, waitForFrame } from './browser.mjs';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// The built-in font, taken from its pixel art so that text is drawn here as the game draws it.
const glyphs = (() => {
    const source = readFileSync(path.join(top, 'machine/graphics/font.cpp'), 'utf8');
    const art = source.slice(source.indexOf('R"(') + 3, source.indexOf(')"'));
    const rows = art.split('\n').filter((line) => /^[.#]/.test(line));
    const table = new Map();
    for (let code = 32; code <= 126; ++code) {
        const index = code - 32;
        const band = Math.floor(index / 8);
        const column = index % 8;
        const glyph = [];
        for (let y = 0; y < 8; ++y) {
            glyph.push(rows[band * 8 + y].slice(column * 9, column * 9 + 8));
        }
        table.set(String.fromCharCode(code), glyph);
    }
    return table;
})();

// Whether the frame shows `text` at size 1 somewhere on the row band starting at `y`, in one
// colour over another. Centred text as wide as the screen starts a column left of it, and a
// character that does not fit whole is not drawn.
export function textAt(frame, text, y) {
    const width = text.length * 8;
    for (let left = -1; left + width <= frame.width + 1; ++left) {
        const paper = pixel(frame, left + 8, y + 7);
        let ink = -1;
        let matches = true;
        for (let i = 0; i < text.length && matches; ++i) {
            if (left + i * 8 < 0 || left + i * 8 + 8 > frame.width) continue;
            const glyph = glyphs.get(text[i]);
            for (let gy = 0; gy < 8 && matches; ++gy) {
                for (let gx = 0; gx < 8; ++gx) {
                    const seen = pixel(frame, left + i * 8 + gx, y + gy);
                    if (glyph[gy][gx] === '#') {
                        if (ink === -1 && seen !== paper) ink = seen;
                        if (seen !== ink) {
                            matches = false;
                            break;
                        }
                    } else if (seen !== paper) {
                        matches = false;
                        break;
                    }
                }
            }
        }
        if (matches && ink !== -1) return true;
    }
    return false;
}

// The status line's text row: eight rows ending two above the bottom frame line.
export function statusReads(frame, text) {
    return textAt(frame, text, screenHeight(frame) - 1 - 8 - 2);
}

// The game's screen is 640 x 350 at most; on taller pages it is the top of it.
function screenHeight(frame) {
    return Math.min(frame.height, 350);
}

export async function waitForStatus(page, text, limit) {
    const check = (frame) => statusReads(frame, text) && frame;
    return waitForFrame(page, check, `the status line "${text}"`, limit);
}

// A pop-up menu of `len` characters and `count` lines, centred as the game centres them:
// its double frame, all in one colour.
export function menuAt(frame, len, count) {
    const maxX = frame.width - 1;
    const maxY = screenHeight(frame) - 1;
    const midX = Math.floor(maxX / 2);
    const midY = Math.floor(maxY / 2);
    const box = {
        left: midX - (4 * len + 6),
        top: midY - (5 * count + 2) - 11,
        right: midX + 4 * len + 8,
        bottom: midY + (5 * count + 2) - 7,
    };
    const ink = pixel(frame, box.left, box.top);
    if (ink === pixel(frame, box.left + 1, box.top + 1)) return null;
    const inked = (x, y) => pixel(frame, x, y) === ink;
    for (const inset of [0, 2]) {
        for (let x = box.left + inset; x <= box.right - inset; ++x) {
            if (!inked(x, box.top + inset) || !inked(x, box.bottom - inset)) return null;
        }
        for (let y = box.top + inset; y <= box.bottom - inset; ++y) {
            if (!inked(box.left + inset, y) || !inked(box.right - inset, y)) return null;
        }
    }
    // The middle of line `line`, where a click picks it.
    return { ...box, line: (line) => ({ x: midX, y: box.top + 6 + 10 * line + 4 }) };
}

export async function waitForMenu(page, len, count, what) {
    return waitForFrame(page, (frame) => menuAt(frame, len, count), what);
}

// The title screen, by its "PRESS A KEY" below the title.
export async function waitForTitle(page) {
    return waitForFrame(page, (frame) => {
        for (let y = Math.floor(frame.height / 2); y < frame.height - 20; ++y) {
            if (textAt(frame, 'PRESS A KEY', y)) return frame;
        }
        return null;
    }, 'the title screen');
}

export const mainMenu = { len: 10, count: 8, start: 0, quit: 7 };
export const quitMenu = { len: 26, count: 2, exit: 1 };

// The picture chooser: its title line and the bundled pictures, as many lines as it shows.
export async function waitForChooser(page) {
    return waitForFrame(page, (frame) => {
        for (let count = 2; count <= 17; ++count) {
            const menu = menuAt(frame, 9, count) ?? menuAt(frame, 12, count);
            if (menu) return { ...menu, count };
        }
        return null;
    }, 'the picture chooser');
}

export async function clickLine(page, menu, line, button = 'left') {
    const { x, y } = menu.line(line);
    await clickPagePoint(page, x, y, button);
}

// The board of an n x n game: where each tile lies on the screen.
export function boardGeometry(frame, n) {
    const maxX = frame.width - 1;
    const maxY = screenHeight(frame) - 1;
    const width = Math.floor(maxX / n);
    const height = Math.floor((maxY - 11) / n) - 1;
    const cells = [];
    for (let row = 0; row < n; ++row) {
        for (let col = 0; col < n; ++col) {
            cells.push({ left: col * width, top: row * height, width, height });
        }
    }
    return cells;
}

// How far one tile's inside is from another's, pixel by pixel; the edges, where the grid
// lines and the cursor are drawn, are left out.
function tileDistance(frame, cell, reference, home) {
    let distance = 0;
    const margin = 4;
    for (let y = margin; y < cell.height - margin; ++y) {
        for (let x = margin; x < cell.width - margin; ++x) {
            const seen = pixel(frame, cell.left + x, cell.top + y);
            if (seen !== pixel(reference, home.left + x, home.top + y)) ++distance;
        }
    }
    return distance;
}

export function tileCentre(cell) {
    return [cell.left + Math.floor(cell.width / 2), cell.top + Math.floor(cell.height / 2)];
}

// For every place on the board, which tile of the whole picture `reference` it shows.
export function readBoard(frame, reference, cells) {
    return cells.map((cell) => {
        let best = -1;
        let bestDistance = Infinity;
        cells.forEach((home, index) => {
            const distance = tileDistance(frame, cell, reference, home);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = index;
            }
        });
        return best;
    });
}

// The swaps that put the board back together: each a pair of places, in order.
export function solvingSwaps(board) {
    const current = [...board];
    const swaps = [];
    for (let place = 0; place < current.length; ++place) {
        if (current[place] === place) continue;
        const other = current.indexOf(place);
        swaps.push([place, other]);
        [current[place], current[other]] = [current[other], current[place]];
    }
    return swaps;
}

// Polls until the board shows `expected`: a swap has been drawn.
export async function waitForBoard(page, whole, cells, expected) {
    return waitForFrame(page, (frame) => {
        const seen = readBoard(frame, whole, cells);
        return seen.every((tile, place) => tile === expected[place]);
    }, `the board ${expected}`);
}

// Polls until the screen shows the same thing twice running: the game is waiting.
export async function waitForStill(page, what) {
    let last = null;
    return waitForFrame(page, (frame) => {
        const same = last && last.rgb.equals(frame.rgb);
        last = frame;
        return same ? frame : null;
    }, what);
}

export { readPage };
