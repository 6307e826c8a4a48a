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
