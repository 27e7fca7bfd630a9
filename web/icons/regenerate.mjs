// Makes the web app's icons again from packaging/icons/vorlan.svg with Chromium: 192 and 512
// pixels as they are, and a maskable 512 whose artwork sits within the middle 80 % on a black
// square, since a launcher may cut the corners away. The PNGs are committed; a build never
// needs this. Run: node web/icons/regenerate.mjs
import { readFileSync, writeFileSync, copyFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const svgPath = path.join(here, '../../packaging/icons/vorlan.svg');
const svg = readFileSync(svgPath, 'utf8');
copyFileSync(svgPath, path.join(here, 'vorlan.svg'));

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
    const page = await browser.newPage();
    const render = (size, inset, background) => page.evaluate(async ([svg, size, inset, background]) => {
        const image = new Image();
        image.src = 'data:image/svg+xml;base64,' + btoa(svg);
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = canvas.height = size;
        const context = canvas.getContext('2d');
        if (background) {
            context.fillStyle = background;
            context.fillRect(0, 0, size, size);
        }
        const side = size * (1 - 2 * inset);
        context.drawImage(image, size * inset, size * inset, side, side);
        return canvas.toDataURL('image/png').split(',')[1];
    }, [svg, size, inset, background]);
    const save = (name, base64) => writeFileSync(path.join(here, name), Buffer.from(base64, 'base64'));
    save('vorlan-192.png', await render(192, 0, null));
    save('vorlan-512.png', await render(512, 0, null));
    save('vorlan-maskable-512.png', await render(512, 0.1, '#000000'));
} finally {
    await browser.close();
}
