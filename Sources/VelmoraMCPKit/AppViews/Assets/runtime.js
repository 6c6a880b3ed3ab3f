"use strict"; window.velmoraVersion = "__VERSION__";
