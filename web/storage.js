// The player's pictures in the browser's storage: one IndexedDB record a picture, written and
// removed alone, so that two tabs never undo each other's pictures. The game plays in a folder in
// memory, which this file fills with the bundled pictures and brings up to date from the records
// whenever the game lists it.
'use strict';

(function () {
    const databaseName = 'vorlan';
    const storeName = 'pictures';
    const folder = '/pictures';
    const build = JSON.parse(document.getElementById('build')?.textContent || '{}');
    const bundledNames = new Set((build.pictures?.entries || []).map((entry) => entry[0]));
    // The largest picture file taken in: the bundled ones are a few tens of kilobytes.
    const largestPictureBytes = 1 << 20;
    const changes = 'BroadcastChannel' in window ? new BroadcastChannel('vorlan-pictures') : null;
    const listeners = [];

    function settle(request) {
        return new Promise((resolve, reject) => {
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
    }

    function completion(transaction) {
        return new Promise((resolve, reject) => {
            transaction.oncomplete = () => resolve();
            transaction.onerror = () => reject(transaction.error);
            transaction.onabort = () => reject(transaction.error || new Error('the storage refused it'));
        });
    }

    // Resolves to the database, or to null when this browser keeps nothing for the page.
    const opened = (async () => {
        let database;
        try {
            const request = indexedDB.open(databaseName, 1);
            request.onupgradeneeded = () => request.result.createObjectStore(storeName, { keyPath: 'name' });
            database = await settle(request);
        } catch (error) {
            say('This browser refuses to keep anything for this page, so pictures you add last ' +
                'only until the page is closed.', { error: true, stays: true });
            return null;
        }
        // A newer build in another tab may need the database changed: let it.
        database.onversionchange = () => database.close();
        try {
            await takeOverFolderStore(database);
        } catch (error) {
            console.warn('Pictures kept by an older version could not be taken over:', error);
        }
        return database;
    })();

    async function withStore(mode, work) {
        const database = await opened;
        if (!database) {
            throw new Error('this browser keeps no pictures for this page');
        }
        const transaction = database.transaction(storeName, mode);
        const result = work(transaction.objectStore(storeName));
        await completion(transaction);
        return result instanceof IDBRequest ? result.result : result;
    }

    // Older versions kept the whole folder in one store of their own: their pictures become
    // records, and that store goes once they are safe.
    async function takeOverFolderStore(database) {
        const oldName = folder;
        if (!indexedDB.databases || !(await indexedDB.databases()).some((d) => d.name === oldName)) {
            return;
        }
        const old = await settle(indexedDB.open(oldName));
        const found = [];
        if (old.objectStoreNames.contains('FILE_DATA')) {
            const transaction = old.transaction('FILE_DATA', 'readonly');
            const store = transaction.objectStore('FILE_DATA');
            const [keys, values] = await Promise.all([settle(store.getAllKeys()), settle(store.getAll())]);
            keys.forEach((key, i) => {
                const name = String(key).slice(folder.length + 1);
                const contents = values[i] && values[i].contents;
                if (String(key).startsWith(folder + '/') && !name.includes('/') && contents &&
                    !bundledNames.has(name.toUpperCase())) {
                    found.push({ name, bytes: new Uint8Array(contents), added: Date.now() });
                }
            });
        }
        old.close();
        const transaction = database.transaction(storeName, 'readwrite');
        const store = transaction.objectStore(storeName);
        for (const record of found) {
            // One already there under the name stays as it is.
            store.add(record).onerror = (event) => event.preventDefault();
        }
        await completion(transaction);
        await settle(indexedDB.deleteDatabase(oldName));
    }

    // The bundled pictures arrive after the first frame; the game waits for them only when it
    // goes to read its folder before they are in.
    let bundledIn = false;
    let bundledArrived;
    const bundledReady = new Promise((resolve) => { bundledArrived = resolve; });

    function unpackBundled(pack) {
        for (const [name, offset, size] of build.pictures.entries) {
            FS.writeFile(folder + '/' + name, pack.subarray(offset, offset + size));
        }
        bundledIn = true;
        bundledArrived();
    }

    // The player's pictures as the folder holds them: name -> when the record was written.
    const inFolder = new Map();

    async function bringFolderUpToDate() {
        let records;
        try {
            records = await withStore('readonly', (store) => store.getAll());
        } catch (error) {
            return;  // nothing kept: the folder is all there is
        }
        const kept = new Set();
        for (const record of records) {
            kept.add(record.name);
            if (bundledNames.has(record.name) || inFolder.get(record.name) === record.added) {
                continue;
            }
            FS.writeFile(folder + '/' + record.name, new Uint8Array(record.bytes));
            inFolder.set(record.name, record.added);
        }
        // Deleted in another tab since.
        for (const name of [...inFolder.keys()]) {
            if (!kept.has(name)) {
                forget(name);
            }
        }
    }

    function forget(name) {
        try {
            FS.unlink(folder + '/' + name);
        } catch (error) {
            // already gone
        }
        inFolder.delete(name);
    }

    function changed() {
        for (const listener of listeners) {
            listener();
        }
        if (changes) {
            changes.postMessage('changed');
        }
    }
    if (changes) {
        changes.onmessage = () => listeners.forEach((listener) => listener());
    }

    // Asks the browser not to evict the pictures when space runs short.
    function askToKeep() {
        if (navigator.storage && navigator.storage.persist) {
            navigator.storage.persist().catch(() => {});
        }
    }

    // The page's messages: `error` ones in red; all clear themselves unless they must stay.
    let sayTimer = 0;
    let lasting = '';  // a message that stays until another takes its place
    function say(text, { error = false, stays = false } = {}) {
        const message = document.getElementById('message');
        const notice = document.getElementById('notice');
        if (document.body.dataset.state === 'failed') {
            return;
        }
        const shown = error ? message : notice;
        const other = error ? notice : message;
        if (other.textContent !== lasting) {
            other.textContent = '';
        }
        shown.textContent = text;
        lasting = stays ? text : '';
        clearTimeout(sayTimer);
        if (!stays) {
            sayTimer = setTimeout(() => {
                if (shown.textContent === text && document.body.dataset.state !== 'failed') {
                    shown.textContent = '';
                }
            }, 8000);
        }
    }

    function sameBytes(a, b) {
        if (a.length !== b.length) {
            return false;
        }
        for (let i = 0; i < a.length; ++i) {
            if (a[i] !== b[i]) {
                return false;
            }
        }
        return true;
    }

    function folderFile(name) {
        try {
            return FS.readFile(folder + '/' + name);
        } catch (error) {
            return null;
        }
    }

    function folderNames() {
        return FS.readdir(folder).filter((name) => name !== '.' && name !== '..');
    }

    // What the game's own reader says of `bytes` as a picture named `name`: '' when sound.
    function checkPicture(bytes, name) {
        const path = '/import-check';
        FS.writeFile(path, bytes);
        const pathBytes = lengthBytesUTF8(path) + 1;
        const nameBytes = lengthBytesUTF8(name) + 1;
        const pathPointer = _malloc(pathBytes);
        const namePointer = _malloc(nameBytes);
        try {
            stringToUTF8(path, pathPointer, pathBytes);
            stringToUTF8(name, namePointer, nameBytes);
            return UTF8ToString(_vorlan_check_picture(pathPointer, namePointer));
        } finally {
            _free(pathPointer);
            _free(namePointer);
            FS.unlink(path);
        }
    }

    const photoDigests = new WeakMap();
    async function digestOf(file) {
        if (!photoDigests.has(file)) {
            photoDigests.set(file, (async () => {
                if (!crypto.subtle) {
                    return '';
                }
                const digest = await crypto.subtle.digest('SHA-256', await file.arrayBuffer());
                return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
            })());
        }
        return photoDigests.get(file);
    }

    async function list() {
        const records = await withStore('readonly', (store) => store.getAll());
        return records.sort((a, b) => (a.name < b.name ? -1 : 1));
    }

    // Stores the picture the game has just put in the folder as `name`.
    async function keep(name, source = '') {
        const record = { name, bytes: folderFile(name), added: Date.now(), source };
        if (!(await opened)) {
            // It plays all the same, for as long as the page is open.
            say(name + ' lasts only until the page is closed: this browser keeps nothing for ' +
                'this page.', { error: true, stays: true });
            changed();
            return;
        }
        try {
            await withStore('readwrite', (store) => store.add(record));
        } catch (error) {
            if (error && error.name === 'ConstraintError') {
                forget(name);
                throw new Error('another tab has just added a picture named ' + name + '; add it again');
            }
            if (error && error.name === 'QuotaExceededError') {
                throw new Error('the browser has no room left to keep it');
            }
            throw error;
        }
        inFolder.set(name, record.added);
        askToKeep();
        changed();
    }

    const pictures = {
        bundledReady,
        list,
        keep,
        say,
        onChange(listener) {
            listeners.push(listener);
        },
        unpackBundled,
        // For the game, before it opens (false) or lists (true) its folder.
        mustWait(listing) {
            return listing || !bundledIn;
        },
        async refresh(listing) {
            await bundledReady;
            if (listing) {
                await bringFolderUpToDate();
            }
        },
        // Before a photo becomes a picture: the folder as all tabs left it, so that the new
        // picture's name is free; a photo added before is said to be there already.
        async beforeAddingPhoto(file) {
            await this.refresh(true);
            const source = await digestOf(file);
            if (!source) {
                return;
            }
            const records = await list().catch(() => []);
            const same = records.find((record) => record.source === source);
            if (same) {
                throw new Error('it is already among your pictures, as ' + same.name);
            }
        },
        async keepPhoto(name, file) {
            await keep(name, await digestOf(file));
        },
        async remove(name) {
            await withStore('readwrite', (store) => store.delete(name));
            forget(name);
            changed();
        },
        async download(name) {
            const record = await withStore('readonly', (store) => store.get(name));
            if (!record) {
                throw new Error(name + ' is no longer among your pictures');
            }
            const link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([record.bytes], { type: 'application/octet-stream' }));
            link.download = name;
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(() => URL.revokeObjectURL(link.href), 10000);
        },
        // A picture file from the desktop game or another browser; resolves to the name it is
        // kept under. The integrity check sees the name's length and first two characters, so
        // a name taken already is changed only after them.
        async importFile(file) {
            const name = file.name.toUpperCase();
            // As the game lists them: 8 + 3 printable characters, no dot file, no path.
            if (!/^[!-~]{1,8}\.GRF$/.test(name) || /[./\\*?]/.test(name.slice(0, -4))) {
                throw new Error('it is not a picture file (a name of up to 8 characters and .GRF)');
            }
            if (file.size > largestPictureBytes) {
                throw new Error('it is too large for a picture file');
            }
            await this.refresh(true);
            const bytes = new Uint8Array(await file.arrayBuffer());
            const problem = checkPicture(bytes, name);
            if (problem) {
                throw new Error(problem);
            }
            const names = folderNames();
            for (const other of names) {
                const there = folderFile(other);
                if (there && sameBytes(there, bytes)) {
                    throw new Error('it is already among the pictures, as ' + other);
                }
            }
            const taken = new Set(names.map((other) => other.toUpperCase()));
            let kept = name;
            const stem = name.slice(0, -4);
            for (let number = 1; taken.has(kept); ++number) {
                const digits = String(number);
                if (stem.length - digits.length < 2 || digits.length > 6) {
                    throw new Error('a different picture named ' + name + ' is there already');
                }
                kept = stem.slice(0, stem.length - digits.length) + digits + '.GRF';
            }
            FS.writeFile(folder + '/' + kept, bytes);
            await keep(kept);
            return kept;
        },
    };
    window.vorlanPictures = pictures;
    Module.vorlanPictures = pictures;
    opened.then(async (database) => {
        if (database && (await list().catch(() => [])).length > 0) {
            askToKeep();
        }
    });
})();
