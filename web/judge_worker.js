// A worker that runs the editor's judging jobs (kirno-judge.js, built from judge.cpp), one at a
// time: the page posts {kind, input}; the worker posts {progress} as the work goes and then
// {answer}, or {error} when the order cannot be read, or {missing} when the judge's files
// could not be loaded. The page ends the worker to abandon a job.
// Only `Module` is a global of ours: the module's own script defines many more.
'use strict';
var Module = (function () {
  var waiting = [];
  var ready = false;
  function judge(order) {
    var answer = Module.ccall('kirno_judge', 'string', ['string', 'string'],
                              [order.kind, order.input]);
    if (answer !== '')
      postMessage({ answer: answer });
  }
  self.onmessage = function (event) {
    if (ready)
      judge(event.data);
    else
      waiting.push(event.data);
  };
  return {
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    onRuntimeInitialized: function () {
      ready = true;
      while (waiting.length)
        judge(waiting.shift());
    },
    // Before the runtime is ready, a stop means that a file of the judge did not load.
    onAbort: function (what) {
      postMessage(ready ? { error: 'the judge stopped: ' + what } : { missing: String(what) });
    }
  };
})();

// The judge's package failing to load throws from its request's callback; its program failing
// to load rejects the promise that fetches it.
self.addEventListener('error', function (event) {
  if (Module.calledRun)
    return;
  event.preventDefault();
  postMessage({ missing: event.message });
});
self.addEventListener('unhandledrejection', function (event) {
  if (Module.calledRun)
    return;
  event.preventDefault();
  postMessage({ missing: String(event.reason) });
});

// The judge's files come from the offline copy, or from the network before that copy is made;
// where neither has them, each job is answered with why.
try {
  importScripts('kirno-judge.js');
} catch (e) {
  self.onmessage = function () { postMessage({ missing: String(e) }); };
}
