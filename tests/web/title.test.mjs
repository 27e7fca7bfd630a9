// The title screen in the browser is the desktop's golden frame on V, C and H.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { goldenPng, openGame, startSession } from './browser.mjs';

// Samples the visual page at every animation frame of the browser until `samples` have been
// taken, keeping the last `kept`; returns the last one and which pixels changed among them.
// The fan and the underline cycle their colours, so only they change once the title is drawn.
function sampleTitle([samples, kept]) {
    return new Promise((resolve) => {
        const canvas = document.querySelector('#page');
        const context = canvas.getContext('2d');
        const ring = [];
        let taken = 0;
        const take = () => {
            ring.push(context.getImageData(0, 0, canvas.width, canvas.height).data);
            if (ring.length > kept) ring.shift();
            if (++taken < samples) {
                requestAnimationFrame(take);
                return;
            }
            const last = ring[ring.length - 1];
            const cycling = new Uint8Array(last.length / 4);
            for (const frame of ring) {
                for (let i = 0; i < cycling.length; ++i) {
                    const at = i * 4;
                    for (let channel = 0; channel < 3; ++channel) {
                        if (frame[at + channel] !== last[at + channel]) cycling[i] = 1;
                    }
                }
            }
            let binary = '';
            for (let i = 0; i < cycling.length; ++i) {
                const at = i * 4;
                binary += String.fromCharCode(last[at], last[at + 1], last[at + 2], cycling[i]);
            }
            resolve({ width: canvas.width, height: canvas.height, base64: btoa(binary) });
        };
        requestAnimationFrame(take);
    });
}

// Decodes a PNG with the browser's own decoder; 3 bytes a pixel, base64.
async function decodePng(base64) {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const rgba = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let binary = '';
    for (let i = 0; i < rgba.length; i += 4) {
        binary += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return { width: bitmap.width, height: bitmap.height, base64: btoa(binary) };
}

const colourAt = (rgb, i) => (rgb[i * 3] << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
// The same from 4 bytes a pixel, the fourth saying whether it cycles.
const colourAt4 = (rgbc, i) => (rgbc[i * 4] << 16) | (rgbc[i * 4 + 1] << 8) | rgbc[i * 4 + 2];

test('the title screen comes out as the golden frame', async (t) => {
    const session = await startSession(t);
    for (const letter of ['V', 'C', 'H']) {
        await t.test(letter, async () => {
            const { page, errors } = await openGame(session, `display=${letter}&seed=1`);
            const png = (await goldenPng(`title_${letter}.png`)).toString('base64');
            const golden = await page.evaluate(decodePng, png);
            const shown = await page.evaluate(sampleTitle, [90, 30]);
            assert.deepEqual([shown.width, shown.height], [golden.width, golden.height]);

            const expected = Buffer.from(golden.base64, 'base64');
            const sampled = Buffer.from(shown.base64, 'base64');
            const count = golden.width * golden.height;
            let differing = 0;
            let cycling = 0;
            const fanColours = new Set();
            const blackRows = new Set();
            for (let i = 0; i < count; ++i) {
                const actual = colourAt4(sampled, i);
                if (sampled[i * 4 + 3]) {
                    ++cycling;
                    // The golden frame is taken before the underline is first drawn, and
                    // with the status line over the fan's last row.
                    if (colourAt(expected, i) === 0) {
                        blackRows.add(Math.floor(i / golden.width));
                    } else {
                        fanColours.add(colourAt(expected, i));
                    }
                } else if (actual !== colourAt(expected, i)) {
                    ++differing;
                }
            }
            // Everything that stands still is the golden frame to the pixel; what cycles is
            // the fan and underline, which the golden frame shows in one colour.
            assert.equal(differing, 0, `${differing} still pixels differ from title_${letter}.png`);
            assert.ok(cycling > 500, `only ${cycling} pixels cycle: the title does not animate`);
            assert.equal(fanColours.size, 1, 'the cycling pixels are not all of the golden fan');
            const fanEndRow = golden.height - 12;
            const [underlineRow, ...others] = [...blackRows].filter((row) => row !== fanEndRow);
            assert.ok(blackRows.has(fanEndRow), "the fan's last row does not cycle");
            assert.ok(underlineRow < fanEndRow && others.length === 0,
                `cycling pixels outside the fan and underline, on rows ${[...blackRows]}`);
            assert.deepEqual(errors, []);
        });
    }
});
