/* growth-timeline.js */
