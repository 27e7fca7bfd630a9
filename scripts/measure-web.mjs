// Measures the browser build: download size, first frame after navigation, and the CPU the
// page's renderer process takes during the title animation and while a menu waits.
import { readFileSync, readdirSync, statSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { gzipSync } from 'node:zlib';
import { join, extname } from 'node:path';
import { tmpdir } from 'node:os';
import { chromium } from 'playwright-core';

const site = process.argv[2];
const seconds = Number(process.env.MEASURE_SECONDS || 8);
const ticksPerSecond = 100;  // USER_HZ on Linux

// Download: what the browser fetches, each file gzip -9 as a server would send it.
let rawTotal = 0;
let gzipTotal = 0;
let gameTotal = 0;
for (const name of readdirSync(site).sort()) {
    const bytes = readFileSync(join(site, name));
    const gz = gzipSync(bytes, { level: 9 }).length;
    rawTotal += bytes.length;
    gzipTotal += gz;
    if (/^vorlan\.(wasm|js|data)$/.test(name)) {
        gameTotal += gz;
    }
    console.log(`  ${name.padEnd(12)} ${String(bytes.length).padStart(8)} B  gzip -9 ${String(gz).padStart(7)} B`);
}
console.log(`download: wasm + JS + pictures ${(gameTotal / 1024).toFixed(1)} KiB gzipped; ` +
            `whole site ${(gzipTotal / 1024).toFixed(1)} KiB gzipped (${(rawTotal / 1024).toFixed(1)} KiB raw)`);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://x').pathname.replace(/^\/+/, '') || 'index.html';
    try {
        if (path.includes('..')) throw new Error('outside');
        const bytes = readFileSync(join(site, path));
        response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
        response.end(bytes);
    } catch {
        response.writeHead(404);
        response.end();
    }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), 'vorlan-measure-'));

function cpuTicks(pid) {
    const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return Number(fields[11]) + Number(fields[12]);  // utime + stime
}

function renderers() {
    const found = [];
    for (const entry of readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            const line = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
            if (line.includes('--type=renderer') && line.includes(profile)) found.push(Number(entry));
        } catch { /* gone */ }
    }
    return found;
}

// Share of one core all renderer processes took over the next `seconds`.
async function rendererCpu() {
    const pids = renderers();
    const before = pids.map(cpuTicks);
    const started = process.hrtime.bigint();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const after = pids.map(cpuTicks);
    const wall = Number(process.hrtime.bigint() - started) / 1e9;
    const ticks = after.reduce((sum, t, i) => sum + t - before[i], 0);
    return (100 * ticks / ticksPerSecond) / wall;
}

let browser;
try {
    browser = await chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium', headless: true,
        viewport: { width: 1280, height: 800 },
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });

    const page = browser.pages()[0] || await browser.newPage();
    const firstFrames = [];
    for (let run = 0; run < 3; run++) {
        await page.goto(`${base}?seed=1`);
        await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
        firstFrames.push(await page.evaluate(() => window.vorlanFirstFrameMs));
    }
    firstFrames.sort((a, b) => a - b);
    console.log(`first frame after navigation: ${firstFrames.map((ms) => ms.toFixed(0)).join(', ')} ms ` +
                `(median ${firstFrames[1].toFixed(0)} ms)`);

    console.log(`title animation: renderer ${(await rendererCpu()).toFixed(1)} % of a core`);
    // A key leaves the title; the picture chooser then waits for a choice.
    await page.keyboard.press('Space');
    await page.waitForTimeout(3000);
    console.log(`picture chooser waiting: renderer ${(await rendererCpu()).toFixed(1)} % of a core`);
} finally {
    // Whatever failed, no browser, server or profile is left behind.
    await browser?.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
}
