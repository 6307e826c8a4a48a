// The save folder (/save: the save file, its backup, the player's levels) lives in the
// module's memory and in the browser's IndexedDB. Before main() runs, IDBFS loads it from
// there. Each write the game reports is copied back by kirnoSaves, never the whole folder:
// under a lock that every tab of the site shares, it reads what is stored now and writes only
// the files this tab changed since it last read or wrote them, with the save file merged key
// by key, so that another tab's progress and levels stay. What another tab stored comes into
// this tab's folder on the way; a file this tab removed (the editor's draft once saved, a
// deleted level) goes from the store too, unless another tab changed it since. A store that has
// gone (the site's data cleared) is made afresh, and a copy that fails is logged and tried
// again with the next write, or when the page is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('kirno-saves');
    FS.syncfs(true, function (error) {
        if (error)
            console.log('kirno: cannot read the saved progress (' + error + '); starting afresh');
        Module.kirnoSaves.loaded();
        removeRunDependency('kirno-saves');
    });
});

Module.kirnoSaves = (function () {
    var ROOT = '/save';
    var SAVE_FILE = '/save/save.txt';
    // IDBFS's database and the layout of its entries, so that IDBFS reads what is written here.
    var DB_NAME = '/save', DB_VERSION = 21, STORE = 'FILE_DATA';
    var base = {};        // path: its text as last read from or written to the store
    var pending = false;  // a write was reported and is not stored yet
    var running = null;   // the copy under way, a promise

    function text(bytes) { return new TextDecoder().decode(bytes); }

    // The folder's files as { path: { text, mode } } and its folders as [path].
    function local() {
        var files = {}, dirs = [];
        (function walk(dir) {
            dirs.push(dir);
            FS.readdir(dir).forEach(function (name) {
                if (name === '.' || name === '..')
                    return;
                var path = dir + '/' + name;
                var stat = FS.stat(path);
                if (FS.isDir(stat.mode))
                    walk(path);
                else if (FS.isFile(stat.mode))
                    files[path] = { text: text(FS.readFile(path)), mode: stat.mode };
            });
        })(ROOT);
        return { files: files, dirs: dirs };
    }

    function openStore() {
        return new Promise(function (resolve, reject) {
            var open = indexedDB.open(DB_NAME, DB_VERSION);
            open.onupgradeneeded = function () {
                var db = open.result;
                var store = db.objectStoreNames.contains(STORE)
                    ? open.transaction.objectStore(STORE) : db.createObjectStore(STORE);
                if (!store.indexNames.contains('timestamp'))
                    store.createIndex('timestamp', 'timestamp', { unique: false });
            };
            open.onsuccess = function () { resolve(open.result); };
            open.onerror = function () { reject(open.error); };
            open.onblocked = function () { reject(new Error('the storage is blocked by another tab')); };
        });
    }

    // One transaction: reads every stored entry, then writes this tab's changes into it.
    function copy(db) {
        return new Promise(function (resolve, reject) {
            var tx = db.transaction(STORE, 'readwrite');
            var store = tx.objectStore(STORE);
            var stored = {};
            var written = {};
            tx.oncomplete = function () { resolve(written); };
            tx.onerror = function () { reject(tx.error); };
            tx.onabort = function () { reject(tx.error || new Error('the copy was abandoned')); };
            var cursor = store.openCursor();
            cursor.onsuccess = function () {
                var c = cursor.result;
                if (c) {
                    stored[c.key] = c.value;
                    c.continue();
                    return;
                }
                var now = local();
                now.dirs.forEach(function (dir) {
                    if (!stored[dir])
                        store.put({ timestamp: new Date(), mode: FS.stat(dir).mode }, dir);
                });
                Object.keys(now.files).forEach(function (path) {
                    var mine = now.files[path];
                    var theirs = stored[path] && stored[path].contents
                        ? text(stored[path].contents) : null;
                    if (mine.text === base[path]) {
                        // Unchanged here: another tab's version, if any, is the one to keep.
                        if (theirs !== null && theirs !== mine.text)
                            written[path] = theirs;
                        return;
                    }
                    var result = path === SAVE_FILE && theirs !== null
                        ? Module.ccall('kirno_merge_save', 'string', ['string', 'string', 'string'],
                                       [base[path] || '', mine.text, theirs])
                        : mine.text;
                    written[path] = result;
                    store.put({ timestamp: new Date(), mode: mine.mode,
                                contents: new TextEncoder().encode(result) }, path);
                });
                // Files this tab had that are gone from its folder: gone from the store too,
                // unless another tab stored another version since, which then comes back here.
                Object.keys(base).forEach(function (path) {
                    if (now.files[path])
                        return;
                    var entry = stored[path];
                    var theirs = entry && entry.contents ? text(entry.contents) : null;
                    if (theirs !== null && theirs !== base[path]) {
                        written[path] = theirs;
                        return;
                    }
                    if (entry)
                        store.delete(path);
                    written[path] = null;
                });
                // Files another tab stored that this tab has never had.
                Object.keys(stored).forEach(function (path) {
                    var entry = stored[path];
                    if (path.indexOf(ROOT + '/') === 0 && entry.contents && !now.files[path] &&
                        base[path] === undefined)
                        written[path] = text(entry.contents);
                });
            };
            cursor.onerror = function () { reject(cursor.error); };
        });
    }

    // Puts what the store now holds into the folder where it differs from this tab's files.
    function take(written) {
        Object.keys(written).forEach(function (path) {
            var value = written[path];
            if (value === null) {
                delete base[path];
                return;
            }
            base[path] = value;
            var here = null;
            try { here = text(FS.readFile(path)); } catch (e) {}
            if (here === value)
                return;
            var dir = path.substring(0, path.lastIndexOf('/'));
            try { FS.mkdirTree(dir); } catch (e) {}
            FS.writeFile(path, value);
        });
    }

    function run() {
        pending = false;
        return openStore().then(function (db) {
            db.onversionchange = function () { db.close(); };
            return copy(db).then(function (written) {
                db.close();
                take(written);
            }, function (error) {
                db.close();
                throw error;
            });
        });
    }

    function locked(work) {
        if (navigator.locks && navigator.locks.request)
            return navigator.locks.request('kirno-save', work);
        return work();
    }

    // Copies now, or once the copy under way has ended. A failed copy is tried again with the
    // next write.
    function flush() {
        if (running) {
            pending = true;
            return running;
        }
        running = locked(run).then(function () { return true; }, function (error) {
            pending = true;
            console.log('kirno: cannot keep the progress in the browser\'s storage (' + error + ')');
            return false;
        }).then(function (ok) {
            running = null;
            if (ok && pending)
                return flush();
        });
        return running;
    }

    return {
        // The folder as IDBFS loaded it is what the store held.
        loaded: function () {
            var now = local();
            Object.keys(now.files).forEach(function (path) { base[path] = now.files[path].text; });
        },
        // The game or the editor wrote into the folder.
        written: function () {
            pending = true;
            return flush();
        },
        // Whatever is not stored yet, stored now (the page is being hidden or closed).
        flush: function () {
            return pending ? flush() : (running || Promise.resolve());
        },
        // Resolves once nothing waits to be stored.
        settled: function () { return running || Promise.resolve(); }
    };
})();
Module.kirnoSaveWritten = function () { Module.kirnoSaves.written(); };
document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden')
        Module.kirnoSaves.flush();
});
window.addEventListener('pagehide', function () { Module.kirnoSaves.flush(); });

// The editor's judging jobs, each run by a worker (judge_worker.js) so that the game's frames
// go on meanwhile. A worker that has answered waits for the next job; dropping a job that is
// still running ends its worker, which abandons the work.
Module.kirnoJobs = (function () {
    var jobs = {};
    var idle = [];
    var next = 1;
    function finish(job, state) {
        if (job.state !== 0)
            return;
        job.state = state;
        if (state === 1) {
            idle.push(job.worker);
        } else {
            job.worker.terminate();
        }
        job.worker = null;
    }
    return {
        // Starts a job; returns its number.
        start: function (kind, input) {
            var id = next++;
            var job = { state: 0, progress: '', answer: '', failure: '', worker: null };
            jobs[id] = job;
            try {
                job.worker = idle.pop() || new Worker('judge_worker.js');
            } catch (e) {
                console.log('kirno: no worker for the ' + kind + ' job (' + e + ')');
                job.state = 2;
                return id;
            }
            job.worker.onmessage = function (event) {
                var data = event.data;
                if ('progress' in data) {
                    job.progress = data.progress;
                } else if ('answer' in data) {
                    job.answer = data.answer;
                    finish(job, 1);
                } else if ('missing' in data) {
                    console.log('kirno: the judge did not load (' + data.missing + ')');
                    job.failure = 'the judge\'s files are not in this browser yet: open the game ' +
                                  'once while online, and it keeps them';
                    finish(job, 2);
                } else {
                    console.log('kirno: the ' + kind + ' job failed: ' + data.error);
                    finish(job, 2);
                }
            };
            job.worker.onerror = function (event) {
                event.preventDefault();
                console.log('kirno: the ' + kind + ' job failed: ' + event.message);
                finish(job, 2);
            };
            job.worker.postMessage({ kind: kind, input: input });
            return id;
        },
        // 0 running, 1 answered, 2 failed.
        state: function (id) { return jobs[id] ? jobs[id].state : 2; },
        progress: function (id) { return jobs[id] ? jobs[id].progress : ''; },
        answer: function (id) { return jobs[id] ? jobs[id].answer : ''; },
        // Why a failed job could not be run at all, or ''.
        failure: function (id) { return jobs[id] ? jobs[id].failure : ''; },
        drop: function (id) {
            var job = jobs[id];
            if (!job)
                return;
            finish(job, 2);
            delete jobs[id];
        }
    };
})();

// Export: the level's file as a download.
Module.kirnoDownload = function (name, text) {
    var url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
};

// Import: a file picker; the chosen file's text goes to the editor. A file far larger than
// any level is not read at all.
Module.kirnoPickLevelFile = function () {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.addEventListener('change', function () {
        var file = input.files && input.files[0];
        if (!file)
            return;
        if (file.size > 4 * 1024 * 1024) {
            Module.ccall('kirno_import_too_large', null, ['number'], [file.size]);
            return;
        }
        file.text().then(function (text) {
            Module.ccall('kirno_import_picked', null, ['string'], [text]);
        }, function (error) {
            console.log('kirno: cannot read ' + file.name + ' (' + error + ')');
        });
    });
    input.click();
};

// Share: the link in the address bar (without reloading the page) and on the clipboard.
Module.kirnoShare = function (fragment) {
    history.replaceState(null, '', location.pathname + location.search + '#' + fragment);
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(location.href).catch(function (error) {
            console.log('kirno: the link is not on the clipboard (' + error + ')');
        });
    }
};

// Paste a link (the player's levels screen): the clipboard's text goes to the screen, or why
// there is none. Where the page may not read the clipboard, the player pastes into a prompt.
Module.kirnoReadClipboard = function () {
    function give(text) {
        Module.ccall('kirno_paste_text', null, ['string'], [text]);
    }
    function refuse(why) {
        Module.ccall('kirno_paste_refused', null, ['string'], [why]);
    }
    function ask() {
        var text = window.prompt('Paste the link to a level');
        if (text === null)
            refuse('nothing was pasted');
        else
            give(text);
    }
    if (!navigator.clipboard || !navigator.clipboard.readText) {
        ask();
        return;
    }
    navigator.clipboard.readText().then(give, function (error) {
        console.log('kirno: the clipboard cannot be read (' + error + ')');
        ask();
    });
};

// The level's name, typed in the page's own box (on a phone its keyboard comes with it).
Module.kirnoAskName = function (current) {
    var name = window.prompt('The level\'s name', current);
    if (name !== null)
        Module.ccall('kirno_name_typed', null, ['string'], [name]);
};
