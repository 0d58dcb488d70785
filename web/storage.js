// The page's side of the browser build, run before the game starts (linked with --pre-js):
// where the packed files are, the data folder kept in the browser's storage, and one open copy of
// the game per browser.
//
// The data folder is /save, an IndexedDB file system (IDBFS): it is filled from the browser's
// storage before main runs, and every file the game replaces there (profile, settings) is copied
// back, the whole folder in one IndexedDB transaction, so a page closed mid-copy keeps the last
// complete folder.
var Module = typeof Module !== 'undefined' ? Module : {};

var skyStorage = {
  folder: '/save',
  busy: false,
  again: false,
  // Called by the game after each file it replaced in the data folder.
  changed: function () {
    if (skyStorage.busy) {
      skyStorage.again = true;
      return;
    }
    skyStorage.busy = true;
    FS.syncfs(false, function (err) {
      skyStorage.busy = false;
      if (err) console.error('storage: the data folder was not kept: ' + err);
      if (skyStorage.onSaved) skyStorage.onSaved(err);
      if (skyStorage.again) {
        skyStorage.again = false;
        skyStorage.changed();
      }
    });
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // Where the packed files are (see cmake/web.cmake).
  ENV.SKY_CONTENT_DIR = '/content';
  ENV.SKY_FONT = '/prebuilt/font/glyphs.json';
  ENV.SKY_ART_DIR = '/prebuilt/art';
  ENV.SKY_MUSIC_DIR = '/prebuilt/music';

  FS.mkdir(skyStorage.folder);
  FS.mount(IDBFS, {}, skyStorage.folder);
  addRunDependency('skyStorage');
  var fill = function () {
    FS.syncfs(true, function (err) {
      if (err) console.error('storage: the saved data could not be read: ' + err);
      removeRunDependency('skyStorage');
    });
  };
  // One copy of the game plays on the data folder at a time (a second tab would overwrite the
  // first one's saves): the second waits here until the first is closed. Pages outside a secure
  // context have no Web Locks and go on without.
  if (navigator.locks && navigator.locks.request) {
    var waiting = setTimeout(function () {
      if (Module.setStatus) Module.setStatus('Skyfold is open in another tab: close it to play here.');
    }, 500);
    navigator.locks.request('skyfold-data-folder', function () {
      clearTimeout(waiting);
      if (Module.setStatus) Module.setStatus('');
      fill();
      return new Promise(function () {});  // held while the page lives
    });
  } else {
    fill();
  }
});

// The page's view of the running world for tests, answered in developer mode only (?dev): see
// sky_probe in frontend/web/main_loop.cpp.
function skyProbe(query) {
  return Module.ccall('sky_probe', 'string', ['string'], [query]);
}
if (typeof window !== 'undefined') window.skyProbe = skyProbe;
