// The page around the game: starts it with the display asked for, keeps the screen's box at
// 4:3, shows how the program ended, saves the screen, and adds the player's own pictures.
'use strict';

(function () {
    const body = document.body;
    const stage = document.getElementById('stage');
    const screen = document.getElementById('screen');
    const page = document.getElementById('page');
    const message = document.getElementById('message');
    const params = new URLSearchParams(location.search);

    function setState(state) {
        body.dataset.state = state;
    }

    function fail(text) {
        if (body.dataset.state === 'failed') {
            return;
        }
        message.textContent = text;
        // A display this build cannot show is a dead end: offer the way back.
        if (params.has('display')) {
            const back = document.createElement('a');
            back.href = '?';
            back.textContent = 'Play on the usual display';
            message.append(' ', back);
        }
        setState('failed');
    }

    // The display letter goes to the game as its first argument; only its first letter counts.
    const args = [];
    const display = params.get('display');
    if (display) {
        args.push(display.slice(0, 8));
    }
    const seed = params.get('seed');

    let printed = '';
    window.Module = {
        arguments: args,
        vorlanLayoutSerial: 0,
        preRun: [function () {
            if (seed !== null && /^[0-9]{1,5}$/.test(seed)) {
                ENV.VORLAN_SEED = seed;
            }
        }],
        print(text) {
            printed += text + '\n';
            console.log(text);
        },
        printErr(text) {
            console.warn(text);
        },
        onFirstFrame() {
            window.vorlanFirstFrameMs = performance.now();
            if (body.dataset.state === 'loading') {
                setState('running');
            }
        },
        // Every run ends with status 1; one that said something on the way out failed.
        onProgramEnd(status) {
            const said = printed.trim();
            if (said) {
                fail(said);
            } else {
                setState('ended');
                document.getElementById('play-again').focus();
            }
        },
        onAbort(what) {
            fail('The game stopped: ' + what);
        },
        onPageKey(what) {
            if (what === 'fullscreen') {
                toggleFullscreen();
            } else {
                saveScreen();
            }
        },
    };

    // The screen's box: the largest 4:3 rectangle of whole CSS pixels that fits the stage
    // inside its padding (where the focus ring is drawn), on whole pixels of the viewport so
    // that pointer positions map exactly.
    function layout() {
        const outer = stage.getBoundingClientRect();
        const style = getComputedStyle(stage);
        const padX = parseFloat(style.paddingLeft) || 0;
        const padY = parseFloat(style.paddingTop) || 0;
        const box = {
            left: outer.left + padX,
            top: outer.top + padY,
            width: Math.max(0, outer.width - 2 * padX),
            height: Math.max(0, outer.height - 2 * padY),
        };
        const unit = Math.max(1, Math.floor(Math.min(box.width / 4, box.height / 3)));
        const width = unit * 4;
        const height = unit * 3;
        const left = Math.round(box.left + (box.width - width) / 2) - outer.left;
        const top = Math.round(box.top + (box.height - height) / 2) - outer.top;
        screen.style.width = width + 'px';
        screen.style.height = height + 'px';
        screen.style.left = left + 'px';
        screen.style.top = top + 'px';
        Module.vorlanLayoutSerial++;
    }
    new ResizeObserver(layout).observe(stage);
    window.addEventListener('resize', layout);
    function followPixelRatio() {
        matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)')
            .addEventListener('change', () => {
                layout();
                followPixelRatio();
            }, {once: true});
    }
    followPixelRatio();
    layout();

    // The screen with its on-screen keys, without the page around them.
    function toggleFullscreen() {
        const main = document.getElementById('main');
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(() => {});
        } else if (main.requestFullscreen) {
            main.requestFullscreen().catch(() => {});
        }
    }

    // The visual page at its own resolution, without the pointer, as vorlan-NNNN.png.
    function saveScreen() {
        if (!page.width || !page.height) {
            return;
        }
        let number = Number(localStorage.getItem('vorlan-screens') || 0) + 1;
        localStorage.setItem('vorlan-screens', String(number));
        page.toBlob((blob) => {
            if (!blob) {
                return;
            }
            const link = document.createElement('a');
            link.href = URL.createObjectURL(blob);
            link.download = 'vorlan-' + String(number).padStart(4, '0') + '.png';
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(() => URL.revokeObjectURL(link.href), 10000);
        }, 'image/png');
    }

    // The browser reduces a photo to about what the picture needs before the game sees it, so
    // that the game's memory stays as it is whatever the photo's size. Drawings are drawn to
    // fit a square of `drawingSide`, as on the desktop.
    const largestPhotoWidth = 1024;
    const largestPhotoHeight = 768;
    const drawingSide = 1280;

    // The kind of a photo by its first bytes, as the desktop tells it, whatever its name says.
    async function photoKind(file) {
        const bytes = new Uint8Array(await file.slice(0, 1024).arrayBuffer());
        const starts = (text, at = 0) =>
            [...text].every((c, i) => bytes[at + i] === c.charCodeAt(0));
        if (starts('\x89PNG\r\n\x1a\n')) {
            return 'png';
        }
        if (starts('\xff\xd8\xff')) {
            return 'jpeg';
        }
        if (starts('RIFF') && starts('WEBP', 8)) {
            return 'webp';
        }
        const text = new TextDecoder().decode(bytes).replace(/^\uFEFF/, '');
        return /^\s*</.test(text) && text.includes('<svg') ? 'svg' : null;
    }

    // A drawing as an image the page draws; it runs nothing and loads nothing of its own.
    async function drawingOf(file) {
        const url = URL.createObjectURL(new Blob([file], { type: 'image/svg+xml' }));
        try {
            const image = new Image();
            image.src = url;
            await image.decode();
            const width = image.naturalWidth || drawingSide;
            const height = image.naturalHeight || drawingSide;
            const scale = drawingSide / Math.max(width, height);
            return {
                source: image,
                width: Math.max(1, Math.round(width * scale)),
                height: Math.max(1, Math.round(height * scale)),
                close() {},
            };
        } finally {
            setTimeout(() => URL.revokeObjectURL(url), 1000);
        }
    }

    // A photo as the camera meant it to be seen: turned by its EXIF orientation.
    async function bitmapOf(file) {
        let bitmap = await createImageBitmap(file, { imageOrientation: 'from-image' });
        // The picture is cut from the photo: its shorter side counts, within a pixel count.
        const pixels = bitmap.width * bitmap.height;
        const scale = Math.min(1, Math.max(largestPhotoWidth / bitmap.width,
                                           largestPhotoHeight / bitmap.height),
                               Math.sqrt((largestPhotoWidth * largestPhotoHeight) / pixels));
        if (scale < 1) {
            const reduced = await createImageBitmap(bitmap, {
                resizeWidth: Math.max(1, Math.round(bitmap.width * scale)),
                resizeHeight: Math.max(1, Math.round(bitmap.height * scale)),
                resizeQuality: 'high',
            });
            bitmap.close();
            bitmap = reduced;
        }
        return { source: bitmap, width: bitmap.width, height: bitmap.height,
                 close: () => bitmap.close() };
    }

    async function addPicture(file) {
        delete body.dataset.added;
        message.textContent = '';
        try {
            const kind = file ? await photoKind(file) : null;
            if (!kind) {
                throw new Error((file ? file.name : 'that') +
                                ' is not a photo: PNG, JPEG, WebP or SVG are taken');
            }
            if (typeof _vorlan_add_picture !== 'function') {
                throw new Error('the game is still loading');
            }
            await vorlanPictures.beforeAddingPhoto(file);
            const photo = kind === 'svg' ? await drawingOf(file) : await bitmapOf(file);
            const canvas = document.createElement('canvas');
            canvas.width = photo.width;
            canvas.height = photo.height;
            const context = canvas.getContext('2d');
            context.drawImage(photo.source, 0, 0, photo.width, photo.height);
            photo.close();
            const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
            const name = await convertPicture(rgba, canvas.width, canvas.height, file.name);
            await vorlanPictures.keepPhoto(name, file);
            vorlanPictures.say(file.name + ' was added to your pictures as ' + name + '.');
            body.dataset.added = name;
        } catch (error) {
            const reason = error instanceof DOMException && file
                ? file.name + ' cannot be read: it is damaged or incomplete'
                : (file ? file.name : 'The picture') + ' was not added: ' + (error.message || error);
            vorlanPictures.say(reason, {error: true});
        }
    }

    // Hands the pixels to the game's own conversion; resolves to the name it was stored as.
    function convertPicture(rgba, width, height, fileName) {
        const pixels = _malloc(rgba.length);
        const nameBytes = lengthBytesUTF8(fileName) + 1;
        const namePointer = _malloc(nameBytes);
        try {
            if (!pixels || !namePointer) {
                throw new Error('not enough memory for the picture');
            }
            HEAPU8.set(rgba, pixels);
            stringToUTF8(fileName, namePointer, nameBytes);
            const result = UTF8ToString(_vorlan_add_picture(pixels, width, height, namePointer));
            // "+NAME.GRF" when stored, else the reason.
            if (result.charAt(0) !== '+') {
                throw new Error(result);
            }
            return result.slice(1);
        } finally {
            _free(pixels);
            _free(namePointer);
        }
    }

    document.getElementById('add-picture').addEventListener('change', (event) => {
        const file = event.target.files[0];
        event.target.value = '';
        if (file) {
            addPicture(file);
        }
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
        event.preventDefault();
        const file = event.dataTransfer && event.dataTransfer.files[0];
        if (file && /\.grf$/i.test(file.name)) {
            window.vorlanImportPictures([...event.dataTransfer.files]);
        } else if (file) {
            addPicture(file);
        }
    });
    document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
    document.getElementById('save').addEventListener('click', saveScreen);
    document.getElementById('play-again').addEventListener('click', () => location.reload());
    screen.addEventListener('contextmenu', (event) => event.preventDefault());
})();
