// Measures the browser build as a new player meets it, served as a static host serves it
// (scripts/serve-web): the first frame and its bytes on Chromium's "Fast 3G", the CPU the
// browser's renderer and GPU processes take (title animation, the blinking cursor of keyboard
// play, a waiting menu), the frames a second the title keeps with the CPU slowed four times,
// and how far the game's memory grows when large photos are added.
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';
import { mainMenu, waitForChooser, waitForMenu, waitForStatus } from '../tests/web/game_screen.mjs';

const site = process.argv[2];
const top = join(dirname(fileURLToPath(import.meta.url)), '..');
const seconds = Number(process.env.MEASURE_SECONDS || 8);
const ticksPerSecond = 100;  // USER_HZ on Linux
const fast3g = { offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375 };
const budget = { firstFrameMs: 2000, firstFrameKiB: 200, title: 10, cursor: 5, waiting: 1, fps: 70 };

function verdict(ok) {
    return ok ? 'within budget' : 'OVER BUDGET';
}

const server = spawn('python3', [join(top, 'scripts/serve-web'), site, '--port', '0'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`the server ended (${code})`)));
    createInterface({ input: server.stdout }).once('line', resolve);
});
const profile = mkdtempSync(join(tmpdir(), 'vorlan-measure-'));

function cpuTicks(pid) {
    try {
        const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
        return Number(fields[11]) + Number(fields[12]);  // utime + stime
    } catch {
        return 0;  // gone
    }
}

// This browser's renderer and GPU processes: those whose command line names their type and
// whose ancestor is the browser process started on our profile.
function drawingProcesses() {
    const parents = new Map();
    const lines = new Map();
    for (const entry of readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            lines.set(Number(entry), readFileSync(`/proc/${entry}/cmdline`, 'utf8'));
            parents.set(Number(entry),
                        Number(readFileSync(`/proc/${entry}/stat`, 'utf8').split(') ')[1].split(' ')[1]));
        } catch { /* gone */ }
    }
    const browserPid = [...lines].find(([, line]) => line.includes(profile) && !line.includes('--type='))?.[0];
    const found = [];
    for (const [pid, line] of lines) {
        if (!/--type=(renderer|gpu-process)/.test(line)) continue;
        for (let up = parents.get(pid); up; up = parents.get(up)) {
            if (up === browserPid) {
                found.push(pid);
                break;
            }
        }
    }
    return found;
}

// Counts the game's frames: the game's own count where it keeps one, else the frames the page
// presents, each of which went through the visual page canvas's putImageData.
function countFrames() {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    window.vorlanMeasuredFrames = 0;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        if (this.canvas.id === 'page') window.vorlanMeasuredFrames++;
        return put.apply(this, args);
    };
}

// Share of one core the renderer and GPU processes took over the next `seconds`, and the
// frames a second the page presented meanwhile.
async function drawingCost(page) {
    const pids = drawingProcesses();
    const before = pids.map(cpuTicks);
    const frames = () => page.evaluate(() => (typeof _vorlan_frame_count === 'function'
        ? _vorlan_frame_count() : window.vorlanMeasuredFrames));
    const framesBefore = await frames();
    const started = process.hrtime.bigint();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const after = pids.map(cpuTicks);
    const framesAfter = await frames();
    const wall = Number(process.hrtime.bigint() - started) / 1e9;
    const ticks = after.reduce((sum, t, i) => sum + Math.max(0, t - before[i]), 0);
    return { cpu: (100 * ticks / ticksPerSecond) / wall, fps: (framesAfter - framesBefore) / wall };
}

const state = (wanted) => (page) => page.waitForFunction(
    (w) => document.body.dataset.state === w, wanted, { timeout: 60000 });
const running = state('running');

let browser;
try {
    browser = await chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium', headless: true,
        viewport: { width: 1280, height: 800 },
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    await browser.addInitScript(countFrames);
    const page = browser.pages()[0] || await browser.newPage();
    const cdp = await browser.newCDPSession(page);

    // A first visit: nothing cached, no service worker, Fast 3G.
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.setBypassServiceWorker', { bypass: true });
    await cdp.send('Network.emulateNetworkConditions', fast3g);
    const visits = [];
    for (let run = 0; run < 3; run++) {
        await page.goto(`${base}?seed=1`, { timeout: 60000 });
        await running(page);
        visits.push(await page.evaluate(() => {
            const shown = window.vorlanFirstFrameMs;
            const entries = [...performance.getEntriesByType('navigation'),
                             ...performance.getEntriesByType('resource')];
            const needed = entries.filter((entry) => entry.responseEnd <= shown);
            return {
                ms: shown,
                bytes: needed.reduce((sum, entry) => sum + entry.transferSize, 0),
                raw: needed.reduce((sum, entry) => sum + entry.decodedBodySize, 0),
                files: needed.length,
                names: needed.map((entry) => entry.name.split('/').pop() || 'page'),
                later: entries.length - needed.length,
            };
        }));
    }
    visits.sort((a, b) => a.ms - b.ms);
    const median = visits[1];
    console.log(`Fast 3G, first visit: first frame ${visits.map((v) => v.ms.toFixed(0)).join(', ')} ms ` +
                `(median ${median.ms.toFixed(0)} ms, budget ${budget.firstFrameMs}: ` +
                `${verdict(median.ms <= budget.firstFrameMs)})`);
    console.log(`  what the first frame needs: ${median.files} files, ${(median.bytes / 1024).toFixed(1)} KiB ` +
                `as sent (${(median.raw / 1024).toFixed(1)} KiB unpacked; budget ${budget.firstFrameKiB} KiB: ` +
                `${verdict(median.bytes / 1024 <= budget.firstFrameKiB)}); ${median.later} more files after it`);
    console.log(`  (${median.names.join(', ')})`);

    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
    await cdp.send('Network.setBypassServiceWorker', { bypass: false });

    // The drawing's cost, as played.
    await page.goto(`${base}?display=K&seed=1`);
    await running(page);
    await page.waitForTimeout(1000);
    const title = await drawingCost(page);
    console.log(`title animation: renderer + GPU ${title.cpu.toFixed(1)} % of a core ` +
                `(budget ${budget.title}: ${verdict(title.cpu <= budget.title)}), ${title.fps.toFixed(1)} frames/s`);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.waitForTimeout(1000);
    const slowTitle = await drawingCost(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    console.log(`title animation, CPU slowed x4: ${slowTitle.fps.toFixed(1)} frames/s ` +
                `(budget ${budget.fps}: ${verdict(slowTitle.fps >= budget.fps - 1)})`);

    const keys = page.keyboard;
    await keys.press('Space');
    await waitForChooser(page);
    await page.waitForTimeout(2000);
    const waiting = await drawingCost(page);
    console.log(`picture chooser waiting: renderer + GPU ${waiting.cpu.toFixed(1)} % of a core ` +
                `(budget ${budget.waiting}: ${verdict(waiting.cpu <= budget.waiting)})`);

    await keys.press('Enter');
    await waitForMenu(page, mainMenu.len, mainMenu.count, 'the main menu');
    await keys.press('Enter');
    await waitForStatus(page, 'KEYBOARD:  PRESS ANY KEY TO CONTINUE');
    await keys.press('Space');
    await waitForStatus(page, 'SCRAMBLING.. press any key to start');
    await keys.press('x');
    await waitForStatus(page, 'KEYBOARD: Use Arrows, V, SpaceBar, <ESC>');
    await page.waitForTimeout(1000);
    const cursor = await drawingCost(page);
    console.log(`keyboard play, blinking cursor: renderer + GPU ${cursor.cpu.toFixed(1)} % of a core ` +
                `(budget ${budget.cursor}: ${verdict(cursor.cpu <= budget.cursor)})`);

    // Large photos: the game's memory before and after each.
    await page.goto(`${base}?seed=1`);
    await running(page);
    const memory = () => page.evaluate(() => wasmMemory.buffer.byteLength);
    const rest = await memory();
    const grown = [];
    for (const [width, height] of [[4000, 3000], [12000, 9000]]) {
        const base64 = await page.evaluate(async ([w, h]) => {
            const canvas = new OffscreenCanvas(w, h);
            const context = canvas.getContext('2d');
            const gradient = context.createLinearGradient(0, 0, w, h);
            gradient.addColorStop(0, '#2060c0');
            gradient.addColorStop(1, '#e0c060');
            context.fillStyle = gradient;
            context.fillRect(0, 0, w, h);
            context.fillStyle = '#c02020';
            context.fillRect(w / 4, h / 3, w / 3, h / 4);
            const blob = await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.8 });
            const bytes = new Uint8Array(await blob.arrayBuffer());
            let binary = '';
            for (let i = 0; i < bytes.length; i += 0x8000) {
                binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
            }
            return btoa(binary);
        }, [width, height]);
        await page.evaluate(() => { delete document.body.dataset.added; });
        await page.setInputFiles('#add-picture', {
            name: `photo${width}.jpg`, mimeType: 'image/jpeg', buffer: Buffer.from(base64, 'base64'),
        });
        await page.waitForFunction(() => document.body.dataset.added, null, { timeout: 120000 });
        grown.push(`${width} x ${height}: ${((await memory()) / 2 ** 20).toFixed(0)} MiB`);
    }
    const restMiB = rest / 2 ** 20;
    console.log(`game memory: ${restMiB.toFixed(0)} MiB at rest; after adding photos ${grown.join(', ')}`);
} finally {
    // Whatever failed, no browser, server or profile is left behind.
    await browser?.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
}
