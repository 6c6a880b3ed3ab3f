/* investigate-folder.js */
