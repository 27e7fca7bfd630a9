// Serves the built site on 127.0.0.1 and drives it in Chromium, for the browser tests.
import { createServer } from 'node:http';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = path.join(top, 'build/web/site');
export const goldenDir = path.join(top, 'tests/golden');

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.wasm': 'application/wasm',
    '.css': 'text/css',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
};

// Any file below the site, nothing outside it; a random free port.
export async function serveSite() {
    const server = createServer(async (request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(siteDir, name.endsWith('/') ? name + 'index.html' : name);
        if (!file.startsWith(siteDir + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
                'Cache-Control': 'no-store',
            });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

// The phones the touch tests hold upright and on their side, in CSS pixels.
export const phonePortrait = { width: 390, height: 844 };
export const phoneLandscape = { width: 844, height: 390 };

// A headless Chromium with a profile of its own, thrown away on close. With `phone`, a
// viewport of that size that emulates a phone's touch screen and page scaling.
export async function launchBrowser({ touch = false, phone = null } = {}) {
    const profile = await mkdtemp(path.join(tmpdir(), 'vorlan-chromium-'));
    const launched = chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium',
        headless: true,
        viewport: phone ?? { width: 1024, height: 768 },
        hasTouch: touch || phone !== null,
        isMobile: phone !== null,
        acceptDownloads: true,
        args: [
            '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
        ],
    });
    let context;
    try {
        context = await launched;
    } catch (error) {
        await rm(profile, { recursive: true, force: true });
        throw error;
    }
    return {
        context,
        close: async () => {
            await context.close();
            await rm(profile, { recursive: true, force: true });
        },
    };
}

// One server and one browser for a test file, both gone when it ends.
export async function startSession(t, options = {}) {
    const site = await serveSite();
    let browser;
    try {
        browser = await launchBrowser(options);
    } catch (error) {
        await site.close();
        throw error;
    }
    t.after(async () => {
        await browser.close();
        await site.close();
    });
    return { site, context: browser.context };
}

export const waitLimit = 20_000;

// Opens the page with the query and waits until the first frame is shown.
export async function openGame(session, query = '', options = {}) {
    const page = options.page ?? session.context.pages()[0] ?? (await session.context.newPage());
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(session.site.url + (query ? '?' + query : ''));
    await waitForState(page, 'running');
    return { page, errors };
}

export async function waitForState(page, state) {
    await page.waitForFunction(
        (wanted) => {
            const now = document.body.dataset.state;
            if (now === 'failed' && wanted !== 'failed') {
                const message = document.querySelector('#message')?.textContent;
                throw new Error('the game failed: ' + message);
            }
            return now === wanted;
        },
        state,
        { timeout: waitLimit },
    );
}

// The visual page as last presented: { width, height, rgb } with 3 bytes a pixel.
export async function readPage(page) {
    const { width, height, base64 } = await page.evaluate(() => {
        const canvas = document.querySelector('#page');
        const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = '';
        for (let i = 0; i < rgba.length; i += 4) {
            binary += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
        }
        return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
    });
    return { width, height, rgb: Buffer.from(base64, 'base64') };
}

export function pixel(frame, x, y) {
    const at = (y * frame.width + x) * 3;
    return (frame.rgb[at] << 16) | (frame.rgb[at + 1] << 8) | frame.rgb[at + 2];
}

// Polls the visual page until `check(frame)` returns something truthy; returns that.
export async function waitForFrame(page, check, what, limit = waitLimit) {
    const end = Date.now() + limit;
    for (;;) {
        const found = check(await readPage(page));
        if (found) return found;
        if (Date.now() > end) throw new Error('timed out waiting for ' + what);
        await page.waitForTimeout(50);
    }
}

// Where page pixel (x, y) lies on the shown canvas, in CSS pixels of the viewport.
export async function screenPoint(page, x, y) {
    return page.evaluate(([x, y]) => {
        const page = document.querySelector('#page');
        const rect = document.querySelector('#screen').getBoundingClientRect();
        return {
            x: rect.left + ((x + 0.5) * rect.width) / page.width,
            y: rect.top + ((y + 0.5) * rect.height) / page.height,
        };
    }, [x, y]);
}

export async function clickPagePoint(page, x, y, button = 'left') {
    const point = await screenPoint(page, x, y);
    await page.mouse.move(point.x, point.y, { steps: 4 });
    await page.mouse.down({ button });
    await page.mouse.up({ button });
}

export async function goldenPng(name) {
    return readFile(path.join(goldenDir, name));
}
