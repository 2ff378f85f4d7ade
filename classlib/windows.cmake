# (window classes land here)
