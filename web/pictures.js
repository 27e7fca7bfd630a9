// The player's pictures on the page: each with download and (confirmed) delete, and the import
// of picture files, so that pictures move between the desktop game and the browser.
'use strict';

(function () {
    const pictures = window.vorlanPictures;
    const list = document.getElementById('picture-list');
    const empty = document.getElementById('pictures-empty');
    const input = document.getElementById('import-picture');

    function button(text, label, action) {
        const made = document.createElement('button');
        made.type = 'button';
        made.textContent = text;
        made.setAttribute('aria-label', label);
        made.addEventListener('click', action);
        return made;
    }

    let showing = Promise.resolve();
    function show() {
        showing = showing.then(async () => {
            let records;
            try {
                records = await pictures.list();
            } catch (error) {
                records = [];
            }
            list.replaceChildren(...records.map((record) => {
                const item = document.createElement('li');
                item.dataset.name = record.name;
                const name = document.createElement('span');
                name.className = 'picture-name';
                name.textContent = record.name;
                item.append(
                    name,
                    button('Download', 'Download ' + record.name, () => {
                        pictures.download(record.name).catch((error) =>
                            pictures.say(record.name + ' could not be downloaded: ' + error.message, { error: true }));
                    }),
                    button('Delete', 'Delete ' + record.name, async () => {
                        if (!confirm('Delete ' + record.name + ' from your pictures? This cannot be undone.')) {
                            return;
                        }
                        try {
                            await pictures.remove(record.name);
                            pictures.say(record.name + ' was deleted.');
                        } catch (error) {
                            pictures.say(record.name + ' could not be deleted: ' + error.message, { error: true });
                        }
                    }));
                return item;
            }));
            empty.hidden = records.length > 0;
        });
        return showing;
    }

    async function importFiles(files) {
        await pictures.bundledReady;
        for (const file of files) {
            delete document.body.dataset.imported;
            try {
                const name = await pictures.importFile(file);
                pictures.say(name === file.name.toUpperCase()
                    ? name + ' was added to your pictures.'
                    : file.name + ' was added to your pictures as ' + name + '.');
                document.body.dataset.imported = name;
            } catch (error) {
                pictures.say(file.name + ' was not added: ' + (error.message || error), { error: true });
            }
        }
    }

    input.addEventListener('change', () => {
        const files = [...input.files];
        input.value = '';
        importFiles(files);
    });
    pictures.onChange(show);
    // Another tab may have changed them while this one was away.
    document.addEventListener('visibilitychange', () => {
        if (!document.hidden) {
            show();
        }
    });
    window.vorlanImportPictures = importFiles;
    show();
})();
