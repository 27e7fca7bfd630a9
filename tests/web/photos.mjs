// Photos for the tests, drawn and encoded by the browser itself.

// A photo with clear shapes and colours, drawn and encoded by the browser; another `variant`
// moves the red block, so that the photos differ.
export function drawPhoto(variant = 0) {
    const canvas = document.createElement('canvas');
    canvas.width = 400;
    canvas.height = 300;
    const context = canvas.getContext('2d');
    const sky = context.createLinearGradient(0, 0, 0, 180);
    sky.addColorStop(0, '#3070d0');
    sky.addColorStop(1, '#a0d0ff');
    context.fillStyle = sky;
    context.fillRect(0, 0, 400, 180);
    context.fillStyle = '#e8d080';
    context.fillRect(0, 180, 400, 120);
    context.fillStyle = '#ffe020';
    context.beginPath();
    context.arc(320, 60, 35, 0, 2 * Math.PI);
    context.fill();
    context.fillStyle = '#20a040';
    context.fillRect(60, 110, 30, 120);
    context.fillStyle = '#c03020';
    context.fillRect(180 - 60 * variant, 200, 120, 50);
    return new Promise((resolve) => canvas.toBlob((blob) => {
        blob.arrayBuffer().then((bytes) => resolve(Array.from(new Uint8Array(bytes))));
    }, 'image/png'));
}

// Adds a photo through the page's file input; resolves to the picture's name, or throws with the
// message the page showed.
export async function addPhoto(page, fileName, variant = 0) {
    const photo = Buffer.from(await page.evaluate(drawPhoto, variant));
    await page.evaluate(() => {
        delete document.body.dataset.added;
        document.querySelector('#message').textContent = '';
    });
    await page.setInputFiles('#add-picture', { name: fileName, mimeType: 'image/png', buffer: photo });
    await page.waitForFunction(
        () => document.body.dataset.added || document.querySelector('#message').textContent,
        null, { timeout: 20_000 });
    const added = await page.evaluate(() => document.body.dataset.added);
    if (!added) {
        throw new Error(await page.locator('#message').textContent());
    }
    return added;
}
