// Runs inside the module before main(): mounts the browser's IndexedDB at /save through
// IDBFS and loads it, so the game reads its saved progress at launch. main() waits for it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('kirno-saves');
    FS.syncfs(true, function (error) {
        if (error)
            console.log('kirno: cannot read the saved progress (' + error + '); starting afresh');
        removeRunDependency('kirno-saves');
    });
});

// Copies the save folder back to IndexedDB after the game wrote its file. Writes that come
// while one is under way are gathered into one more; a failed one is logged and the game
// plays on with its values in memory.
(function () {
    var busy = false, again = false;
    Module.kirnoSaveWritten = function () {
        if (busy) {
            again = true;
            return;
        }
        busy = true;
        FS.syncfs(false, function (error) {
            busy = false;
            if (error)
                console.log('kirno: cannot keep the progress in the browser\'s storage (' + error + ')');
            if (Module.kirnoSaved)
                Module.kirnoSaved(!error);
            if (again) {
                again = false;
                Module.kirnoSaveWritten();
            }
        });
    };
})();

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
            var job = { state: 0, progress: '', answer: '', worker: null };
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
