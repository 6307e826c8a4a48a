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
    onAbort: function (what) { postMessage({ error: 'the judge stopped: ' + what }); }
  };
})();

// The judge's files come from the offline copy, or from the network before that copy is made;
// where neither has them, each job is answered with why.
try {
  importScripts('kirno-judge.js');
} catch (e) {
  self.onmessage = function () { postMessage({ missing: String(e) }); };
}
